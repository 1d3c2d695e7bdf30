/*
 * Plays music and effects through SDL_mixer, loading a file on first use and keeping it under its
 * asset name until it is released or end() runs. open() starts the sound system and sets opened,
 * which the public calls check, so that after end() they do nothing. Callers know an effect by its
 * id; channelEffectIds holds, for each mixer channel, the id it last started, and channelOf
 * searches it to get from an id back to a channel.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/audio/MixFormat.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

// 23 ms at 44.1 kHz: a shot's sound follows the shot, and the audio thread wakes 43 times a
// second.
constexpr int kBufferFrames = 1024;
// Enough mixing channels for a busy battle: explosions, pick-ups and alerts overlap.
constexpr int kEffectChannels = 32;

// Maps [0, 1] to SDL_mixer's 0 to 128 and rounds to the nearest step: 0.3 gives 38.4, so 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
}

} // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: cannot start the SDL audio subsystem: %s", SDL_GetError());
        return nullptr;
    }
    // Mix_Init returns a set of decoder flags, not an error code, so the OGG bit itself is tested.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        // WAV effects still play; OGG files will fail to load one by one, each with a log line.
        log("audio: no OGG support in SDL_mixer: %s", Mix_GetError());
    }
    const MixFormat wanted = wantedFormat();
    if (Mix_OpenAudio(wanted.frequency, wanted.sampleFormat, wanted.channels, kBufferFrames) != 0) {
        log("audio: cannot open the audio device: %s", Mix_GetError());
        // Undoes the steps above in reverse; no backend exists yet whose end() would do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // Set before openedFormat, which asks the mixer only when opened is true. From here on the
    // destructor's end() closes what was opened.
    backend->opened = true;
    if (const auto note = conversionNote(wanted, backend->openedFormat())) {
        logInfo("audio: %s", note->c_str());
    }
    const int channels = Mix_AllocateChannels(kEffectChannels);
    // One slot per channel the mixer really gave, with 0 for a channel that has no effect id.
    backend->channelEffectIds.assign(static_cast<std::size_t>(channels), 0);
    Mix_Volume(-1, backend->effectsVolume);
    return backend;
}

MixFormat SdlMixerAudioBackend::wantedFormat() {
    return MixFormat{44100, AUDIO_S16SYS, 2};
}

int SdlMixerAudioBackend::bufferFrames() {
    return kBufferFrames;
}

MixFormat SdlMixerAudioBackend::openedFormat() const {
    MixFormat format;
    int channels = 0;
    // The format stays all zeros when the device is closed or the query fails.
    if (opened && Mix_QuerySpec(&format.frequency, &format.sampleFormat, &channels) != 0) {
        format.channels = channels;
    }
    return format;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    end();
}

// ---- Music ----

Mix_Music* SdlMixerAudioBackend::loadMusic(const std::string& path) {
    // Tracks stay loaded under their asset name, so playing one again does not load it again.
    if (auto it = musicTracks.find(path); it != musicTracks.end()) {
        return it->second;
    }
    if (unplayable.contains(path)) {
        return nullptr;
    }
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        log("audio: music %s not found", path.c_str());
        // Remembered, so that later plays of this path neither search again nor repeat the log
        // line.
        unplayable.insert(path);
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(full.c_str());
    if (!music) {
        log("audio: cannot load music %s: %s", full.c_str(), Mix_GetError());
        unplayable.insert(path);
        return nullptr;
    }
    musicTracks[path] = music;
    return music;
}

void SdlMixerAudioBackend::preloadBackgroundMusic(const std::string& path) {
    if (opened) {
        loadMusic(path);
    }
}

void SdlMixerAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    if (!opened) {
        return;
    }
    Mix_Music* music = loadMusic(path);
    if (!music) {
        // The new track replaces the old one even when it cannot be played: silence, not the
        // previous screen's music going on.
        Mix_HaltMusic();
        currentMusicPath.clear();
        return;
    }
    // Mix_PlayMusic halts whatever track played before.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    currentMusicPath = path;
}

void SdlMixerAudioBackend::stopBackgroundMusic(bool releaseData) {
    if (!opened) {
        return;
    }
    // The track is halted before its data is freed, and its path is cleared last because it is the
    // key to that data.
    Mix_HaltMusic();
    if (releaseData) {
        if (auto it = musicTracks.find(currentMusicPath); it != musicTracks.end()) {
            Mix_FreeMusic(it->second);
            musicTracks.erase(it);
        }
    }
    currentMusicPath.clear();
}

void SdlMixerAudioBackend::pauseBackgroundMusic() {
    if (opened) {
        Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::resumeBackgroundMusic() {
    if (opened) {
        Mix_ResumeMusic();
    }
}

bool SdlMixerAudioBackend::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic also counts paused music, so the pause is asked for separately.
    return opened && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) {
    if (opened) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

// ---- Effects ----

Mix_Chunk* SdlMixerAudioBackend::loadChunk(const std::string& path) {
    if (auto it = chunks.find(path); it != chunks.end()) {
        return it->second;
    }
    if (unplayable.contains(path)) {
        return nullptr;
    }
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        log("audio: effect %s not found", path.c_str());
        unplayable.insert(path);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        log("audio: cannot load effect %s: %s", full.c_str(), Mix_GetError());
        unplayable.insert(path);
        return nullptr;
    }
    // A file cut short can decode to no sound at all, which the mixer then refuses at every
    // play.
    if (chunk->alen == 0) {
        log("audio: effect %s holds no sound", full.c_str());
        Mix_FreeChunk(chunk);
        unplayable.insert(path);
        return nullptr;
    }
    chunks[path] = chunk;
    return chunk;
}

int SdlMixerAudioBackend::channelOf(int id) const {
    // Free slots hold 0, so an id of 0 would match one.
    if (id <= 0) {
        return -1;
    }
    for (std::size_t channel = 0; channel < channelEffectIds.size(); ++channel) {
        if (channelEffectIds[channel] == id) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

void SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    if (opened) {
        loadChunk(path);
    }
}

int SdlMixerAudioBackend::playEffect(const std::string& path, bool loop) {
    if (!opened) {
        return 0;
    }
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk) {
        return 0;
    }
    // Here the count is of repeats after the first play, so 0 plays once. Channel -1 takes the
    // first free one.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelEffectIds.size()) {
        // Every channel busy in a heavy battle: the effect is dropped, and said once.
        if (playFailures.insert(path).second) {
            log("audio: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        }
        return 0;
    }
    Mix_Volume(channel, effectsVolume);
    const int id = nextEffectId;
    // Wraps to 1 after the largest int, which avoids signed overflow and keeps 0 free to mean no
    // effect.
    nextEffectId = nextEffectId == std::numeric_limits<int>::max() ? 1 : nextEffectId + 1;
    // Overwrites the id of the effect that last used this channel, which makes that old id stale.
    channelEffectIds[static_cast<std::size_t>(channel)] = id;
    return id;
}

bool SdlMixerAudioBackend::isEffectPlaying(int id) const {
    const int channel = channelOf(id);
    // An effect that ended by itself leaves its id in the slot, so the mixer is asked as well.
    return opened && channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::stopEffect(int id) {
    if (!opened) {
        return;
    }
    // An id whose channel has since started a newer effect is no longer on any channel.
    const int channel = channelOf(id);
    if (channel < 0) {
        return;
    }
    if (Mix_Playing(channel) != 0) {
        Mix_HaltChannel(channel);
    }
    channelEffectIds[static_cast<std::size_t>(channel)] = 0;
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (opened) {
        Mix_Pause(-1);
    }
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (opened) {
        Mix_Resume(-1);
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (opened) {
        // The ids stay in their slots; isEffectPlaying and stopEffect ask the mixer whether the
        // channel still plays.
        Mix_HaltChannel(-1);
    }
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    if (!opened) {
        return;
    }
    // Gives a path that failed before another try at its next load.
    unplayable.erase(path);
    auto it = chunks.find(path);
    if (it == chunks.end()) {
        return;
    }
    for (std::size_t channel = 0; channel < channelEffectIds.size(); ++channel) {
        const int c = static_cast<int>(channel);
        // Mix_GetChunk names the last chunk a channel was given, even after it ended, so
        // Mix_Playing is asked too. Halting comes before the free, as the mixer would still be
        // reading the samples.
        if (Mix_GetChunk(c) == it->second && Mix_Playing(c) != 0) {
            Mix_HaltChannel(c);
        }
    }
    Mix_FreeChunk(it->second);
    chunks.erase(it);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    if (!opened) {
        return;
    }
    effectsVolume = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume);
}

void SdlMixerAudioBackend::end() {
    if (!opened) {
        return;
    }
    // Cleared first, so a second end(), such as the one from the destructor, does nothing.
    opened = false;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and music are freed once nothing plays them and before Mix_CloseAudio, while the
    // mixer that loaded them is still open.
    for (auto& [path, chunk] : chunks) {
        Mix_FreeChunk(chunk);
    }
    chunks.clear();
    for (auto& [path, music] : musicTracks) {
        Mix_FreeMusic(music);
    }
    musicTracks.clear();
    unplayable.clear();
    playFailures.clear();
    currentMusicPath.clear();
    channelEffectIds.assign(channelEffectIds.size(), 0);
    Mix_CloseAudio();
    Mix_Quit();
    // SDL counts subsystem starts, so this pairs with the one SDL_InitSubSystem in open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine
