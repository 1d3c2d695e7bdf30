/*
 * Passes the audio calls on to an SDL_mixer backend and, for the two play calls, counts by path
 * how often a sound was asked for and how often it sounded. The counts go straight into the
 * caller's map, held by reference, so that map has to stay valid for as long as plays can arrive.
 * open() is the way in: when the mixer fails to open it returns null and leaves the map untouched.
 */
#include "tests/assets-damage/HeardSounds.h"

#include "engine/audio/SdlMixerAudioBackend.h"

#include <cstdlib>

namespace asset_damage {

std::unique_ptr<HeardSounds> HeardSounds::open(std::map<std::string, SoundUse>& record) {
    // SDL looks this up when its audio starts, so it must be set before the mixer opens; the 1
    // replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<engine::SdlMixerAudioBackend> mixer = engine::SdlMixerAudioBackend::open();
    if (!mixer) {
        return nullptr;
    }
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<HeardSounds>(new HeardSounds(std::move(mixer), record));
}

HeardSounds::HeardSounds(std::unique_ptr<engine::AudioBackend> mixer_,
                         std::map<std::string, SoundUse>& record)
    : mixer(std::move(mixer_)), uses(record) {}

void HeardSounds::preloadBackgroundMusic(const std::string& path) {
    mixer->preloadBackgroundMusic(path);
}

void HeardSounds::playBackgroundMusic(const std::string& path, bool loop) {
    mixer->playBackgroundMusic(path, loop);
    // The first request for a path creates a zeroed entry, so a silent file still shows, as 1
    // request and 0 sounded.
    SoundUse& use = uses[path];
    ++use.requests;
    // The play call returns nothing, so the state right after it decides.
    if (mixer->isBackgroundMusicPlaying()) {
        ++use.sounded;
    }
}

void HeardSounds::stopBackgroundMusic(bool releaseData) {
    mixer->stopBackgroundMusic(releaseData);
}

void HeardSounds::pauseBackgroundMusic() {
    mixer->pauseBackgroundMusic();
}

void HeardSounds::resumeBackgroundMusic() {
    mixer->resumeBackgroundMusic();
}

bool HeardSounds::isBackgroundMusicPlaying() const {
    return mixer->isBackgroundMusicPlaying();
}

void HeardSounds::setBackgroundMusicVolume(float volume) {
    mixer->setBackgroundMusicVolume(volume);
}

void HeardSounds::preloadEffect(const std::string& path) {
    mixer->preloadEffect(path);
}

int HeardSounds::playEffect(const std::string& path, bool loop) {
    const int id = mixer->playEffect(path, loop);
    SoundUse& use = uses[path];
    ++use.requests;
    if (id != 0) {
        ++use.sounded;
    }
    return id;
}

void HeardSounds::stopEffect(int id) {
    mixer->stopEffect(id);
}

void HeardSounds::pauseAllEffects() {
    mixer->pauseAllEffects();
}

void HeardSounds::resumeAllEffects() {
    mixer->resumeAllEffects();
}

void HeardSounds::stopAllEffects() {
    mixer->stopAllEffects();
}

void HeardSounds::unloadEffect(const std::string& path) {
    mixer->unloadEffect(path);
}

void HeardSounds::setEffectsVolume(float volume) {
    mixer->setEffectsVolume(volume);
}

void HeardSounds::end() {
    mixer->end();
}

} // namespace asset_damage
