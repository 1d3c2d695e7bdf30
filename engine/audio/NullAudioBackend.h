#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// Plays nothing and writes down every call, one line each: the call's name, then its
// arguments separated by spaces. Flags appear only when set:
//   "playEffect sounds/GetItem.ogg", "playEffect sounds/Engine.ogg loop", "stopEffect 3",
//   "playBackgroundMusic sounds/Level01.ogg loop", "stopBackgroundMusic release",
//   "setEffectsVolume 0.5", "pauseAllEffects", "end".
// It keeps the music's playing/paused state so isBackgroundMusicPlaying answers like a real
// device would. Used by the headless host and by tests.
class NullAudioBackend : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    void end() override;

    const std::vector<std::string>& calls() const { return recorded; }
    bool hasCall(const std::string& call) const;
    // How many recorded calls start with `prefix` ("playEffect sounds/GetItem.ogg").
    std::size_t countCalls(const std::string& prefix) const;
    void clearCalls() { recorded.clear(); }

    // The track of the last playBackgroundMusic; empty after a stop.
    const std::string& getCurrentMusic() const { return currentMusic; }

private:
    void record(std::string call);

    std::vector<std::string> recorded;
    std::string currentMusic;
    bool musicPlaying = false;
    bool musicPaused = false;
    int nextEffectId = 1;
};

} // namespace engine
