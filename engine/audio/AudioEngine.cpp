/*
 * Forwards music and effect calls to one replaceable backend and keeps the two volumes beside it.
 * The backend pointer is set in the constructor and afterwards changed only by setBackend(), which
 * puts a silent backend in place of null, so the forwarding methods need no null check. Volumes
 * pass through clampVolume() on the way, and the stored copies answer the getters.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampVolume(float volume) {
    // Comparisons with NaN are false, so std::clamp would let it through; it becomes silence
    // instead.
    if (std::isnan(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    // Never destroyed: the host ends the sound system before it quits SDL, and nothing may
    // close a device after that during static destruction.
    static auto* instance = new AudioEngine();
    return *instance;
}

AudioEngine::AudioEngine() : backend(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> newBackend) {
    if (!newBackend) {
        newBackend = std::make_unique<NullAudioBackend>();
    }
    // The assignment destroys the previous backend, so references from getBackend() or
    // useNullBackend() end here.
    backend = std::move(newBackend);
    // Volumes set earlier do not carry over: a caller who wants 0.5 must set it again after
    // switching.
    musicVolume = 1.0f;
    effectsVolume = 1.0f;
}

NullAudioBackend& AudioEngine::useNullBackend() {
    auto fresh = std::make_unique<NullAudioBackend>();
    // Moving the unique_ptr passes on ownership but leaves the object where it is, so this
    // reference stays valid after setBackend().
    NullAudioBackend& result = *fresh;
    setBackend(std::move(fresh));
    return result;
}

bool AudioEngine::useSdlMixerBackend() {
    std::unique_ptr<SdlMixerAudioBackend> mixer = SdlMixerAudioBackend::open();
    if (!mixer) {
        log("audio: no sound device, playing silently");
        useNullBackend();
        return false;
    }
    setBackend(std::move(mixer));
    return true;
}

NullAudioBackend* AudioEngine::getNullBackend() {
    return dynamic_cast<NullAudioBackend*>(backend.get());
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    backend->preloadBackgroundMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    backend->playBackgroundMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend->stopBackgroundMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    backend->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend->resumeBackgroundMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend->isBackgroundMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is what gets stored, so the getter reports what the backend received: 1.5
    // is kept as 1 and -0.2 as 0.
    musicVolume = clampVolume(volume);
    backend->setBackgroundMusicVolume(musicVolume);
}

void AudioEngine::preloadEffect(const std::string& path) {
    backend->preloadEffect(path);
}

int AudioEngine::playEffect(const std::string& path, bool loop) {
    return backend->playEffect(path, loop);
}

void AudioEngine::stopEffect(int id) {
    backend->stopEffect(id);
}

void AudioEngine::pauseAllEffects() {
    backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    backend->resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    backend->stopAllEffects();
}

void AudioEngine::unloadEffect(const std::string& path) {
    backend->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume = clampVolume(volume);
    backend->setEffectsVolume(effectsVolume);
}

void AudioEngine::end() {
    backend->end();
}

} // namespace engine
