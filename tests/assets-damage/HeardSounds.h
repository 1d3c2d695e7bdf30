#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>

namespace asset_damage {

// What became of the game's requests for one sound file.
struct SoundUse {
    int requests = 0;
    // Effect plays that got an id, music starts after which music was playing.
    int sounded = 0;
};

// The real SDL_mixer backend (on SDL's dummy driver: no sound card needed), with a note of
// every effect and track the game asked for and whether it sounded, so a broken sound file can
// be seen to stay silent while the rest play.
class HeardSounds final : public engine::AudioBackend {
public:
    // Null when the mixer cannot be opened.
    static std::unique_ptr<HeardSounds> open(std::map<std::string, SoundUse>& record);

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

private:
    HeardSounds(std::unique_ptr<engine::AudioBackend> mixer,
                std::map<std::string, SoundUse>& record);

    std::unique_ptr<engine::AudioBackend> mixer;
    std::map<std::string, SoundUse>& uses;
};

} // namespace asset_damage
