#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixFormat.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Sound through SDL2_mixer: one Mix_Music track for the background music, effects as
// Mix_Chunks on mixing channels. Every played effect gets a fresh id tied to its channel, so
// stopping an id whose effect already ended, or whose channel now plays something newer, does
// nothing. Files are found through FileUtils; a missing or unreadable file is silent (no music,
// id 0) with one log line: it is not tried again until it is unloaded or the device closes, as
// a shot's sound is asked for many times a second.
class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (and a log line) when there is none or it fails to open.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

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

    // The format the mixer asks for: the game's own, 44.1 kHz 16-bit stereo, so music streams
    // from its decoder straight into the mix and effects are converted once, when loaded.
    static MixFormat wantedFormat();
    // Frames per mixing buffer, which sets the delay from a play call to the sound.
    static int bufferFrames();
    // What SDL opened the device at; all zero once ended.
    MixFormat openedFormat() const;

    // Whether the effect of this id is still sounding (tests, diagnostics).
    bool isEffectPlaying(int id) const;

private:
    SdlMixerAudioBackend() = default;
    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadChunk(const std::string& path);
    int channelOf(int id) const;

    bool opened = false;
    std::unordered_map<std::string, _Mix_Music*> musicTracks;
    std::string currentMusicPath;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    // Paths of music and effects that could not be loaded.
    std::unordered_set<std::string> unplayable;
    // Effects that failed to start on a channel, logged once.
    std::unordered_set<std::string> playFailures;
    // The id of the effect last started on each channel (0: none).
    std::vector<int> channelEffectIds;
    int nextEffectId = 1;
    int effectsVolume = 128;
};

} // namespace engine
