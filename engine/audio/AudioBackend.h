#pragma once

#include <string>

namespace engine {

// What the audio engine asks of a sound system. Paths are asset names ("sounds/GetItem.ogg");
// volumes arrive already clamped to [0, 1]. A backend never throws: a sound it cannot load or
// play is a log line and nothing heard (an effect id of 0).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // ---- Background music: one track at a time ----
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    // Replaces whatever track plays. `loop` repeats it until stopped.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // `releaseData` also frees the track's decoded data.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Playing and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // ---- Effects: many at once, each play has its own id ----
    virtual void preloadEffect(const std::string& path) = 0;
    // A positive id for this play, distinct from every earlier one; 0 when nothing plays.
    virtual int playEffect(const std::string& path, bool loop) = 0;
    // Stopping an id that already finished (or never existed) does nothing.
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Stops everything and lets go of the sound system; a real device ignores later calls.
    virtual void end() = 0;
};

} // namespace engine
