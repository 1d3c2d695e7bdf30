#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class NullAudioBackend;

// The game's one audio engine: background music and sound effects over a backend the host
// chooses. It starts on a silent NullAudioBackend, so nothing needs setting up for tests or the
// headless host; the desktop host switches to SDL_mixer with useSdlMixerBackend().
//
// Volumes are clamped to [0, 1] here before they reach the backend. A new backend starts at
// full volume for music and effects.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // ---- Backend ----
    // Takes `backend` (null: a fresh null backend), dropping the previous one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh recording backend and returns it (valid until the next backend change).
    NullAudioBackend& useNullBackend();
    // Opens SDL_mixer; without a device, logs and installs the null backend. True when
    // SDL_mixer is in use.
    bool useSdlMixerBackend();
    AudioBackend& getBackend() { return *backend; }
    // The recording backend in use, or null when another backend plays.
    NullAudioBackend* getNullBackend();

    // ---- Background music ----
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume; }

    // ---- Effects ----
    void preloadEffect(const std::string& path);
    // A positive id, distinct for every play; 0 when the effect could not be played.
    int playEffect(const std::string& path, bool loop = false);
    // A stale or unknown id (including 0) is harmless.
    void stopEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume; }

    // Shuts the sound system down (the application is closing). The backend stays installed
    // and ignores later calls.
    void end();

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> backend;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
};

} // namespace engine
