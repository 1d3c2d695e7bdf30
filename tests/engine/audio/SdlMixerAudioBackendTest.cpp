#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <SDL_audio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace engine {
// Failures show "44100 Hz, 16-bit signed, stereo", not the struct's bytes.
void PrintTo(const MixFormat& format, std::ostream* out) {
    *out << describe(format);
}
} // namespace engine

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name_, const char* value) : name(name_) {
        if (const char* old = std::getenv(name_)) {
            previous = old;
        }
        setenv(name_, value, 1);
    }
    ~ScopedEnv() {
        if (previous) {
            setenv(name.c_str(), previous->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::string name;
    std::optional<std::string> previous;
};

void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A mono 16-bit PCM sine tone.
void writeToneWav(const fs::path& path, double seconds) {
    constexpr std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    writeLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    writeLittleEndian(out, 16, 4);       // format chunk size
    writeLittleEndian(out, 1, 2);        // PCM
    writeLittleEndian(out, 1, 2);        // mono
    writeLittleEndian(out, rate, 4);     // sample rate
    writeLittleEndian(out, rate * 2, 4); // byte rate
    writeLittleEndian(out, 2, 2);        // block align
    writeLittleEndian(out, 16, 2);       // bits per sample
    out.write("data", 4);
    writeLittleEndian(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double s = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        writeLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 8000)), 2);
    }
}

struct VorbisStream {
    int channels = 0;
    int frequency = 0;
};

// The channel count and rate from an Ogg Vorbis file's identification header, which sits in the
// file's first page.
std::optional<VorbisStream> readVorbisStream(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t id = head.find("\x01vorbis");
    if (head.rfind("OggS", 0) != 0 || id == std::string::npos || id + 16 > head.size()) {
        return std::nullopt;
    }
    auto byte = [&](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(head[i]));
    };
    VorbisStream stream;
    stream.channels = static_cast<int>(byte(id + 11));
    stream.frequency = static_cast<int>(byte(id + 12) | byte(id + 13) << 8 | byte(id + 14) << 16 |
                                        byte(id + 15) << 24);
    return stream;
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSearchPaths = FileUtils::getInstance().getSearchPaths();
        folder =
            fs::temp_directory_path() /
            ("cirrus-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "sounds");
        // Long enough to still sound when the test checks, short enough to stay small.
        writeToneWav(folder / "sounds" / "Tone.wav", 3.0);
        FileUtils::getInstance().addSearchPath(folder.string(), true);
    }

    void TearDown() override {
        AudioEngine::getInstance().useNullBackend();
        FileUtils::getInstance().setSearchPaths(savedSearchPaths);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    std::vector<std::string> savedSearchPaths;
    fs::path folder;
};

TEST_F(SdlMixerAudioBackendTest, PlaysAndStopsEffectsByIdOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<SdlMixerAudioBackend> mixer = SdlMixerAudioBackend::open();
    ASSERT_NE(mixer, nullptr) << "the dummy audio driver needs no sound card";

    const int first = mixer->playEffect("sounds/Tone.wav", false);
    const int second = mixer->playEffect("sounds/Tone.wav", true);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer->isEffectPlaying(first));
    EXPECT_TRUE(mixer->isEffectPlaying(second));

    mixer->stopEffect(first);
    EXPECT_FALSE(mixer->isEffectPlaying(first));
    EXPECT_TRUE(mixer->isEffectPlaying(second));

    // The freed channel is taken by the next effect; the old id must not stop it.
    const int third = mixer->playEffect("sounds/Tone.wav", false);
    ASSERT_GT(third, 0);
    EXPECT_NE(third, first);
    mixer->stopEffect(first);
    mixer->stopEffect(0);
    mixer->stopEffect(99999);
    EXPECT_TRUE(mixer->isEffectPlaying(third));
    EXPECT_TRUE(mixer->isEffectPlaying(second));

    mixer->stopAllEffects();
    EXPECT_FALSE(mixer->isEffectPlaying(second));
    EXPECT_FALSE(mixer->isEffectPlaying(third));

    mixer->end();
    EXPECT_EQ(mixer->playEffect("sounds/Tone.wav", false), 0) << "an ended device plays nothing";
}

TEST_F(SdlMixerAudioBackendTest, PlaysPausesAndStopsTheMusicTrack) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<SdlMixerAudioBackend> mixer = SdlMixerAudioBackend::open();
    ASSERT_NE(mixer, nullptr);

    mixer->preloadBackgroundMusic("sounds/Tone.wav");
    mixer->playBackgroundMusic("sounds/Tone.wav", true);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->pauseBackgroundMusic();
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    mixer->resumeBackgroundMusic();
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->stopBackgroundMusic(true);
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    // Released data is loaded again on the next play.
    mixer->playBackgroundMusic("sounds/Tone.wav", false);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioBackendTest, AMissingFileIsALogLineAndNoSound) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<SdlMixerAudioBackend> mixer = SdlMixerAudioBackend::open();
    ASSERT_NE(mixer, nullptr);

    LogCapture capture;
    EXPECT_EQ(mixer->playEffect("sounds/Missing.ogg", false), 0);
    mixer->playBackgroundMusic("sounds/MissingMusic.ogg", true);
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    EXPECT_TRUE(capture.contains("sounds/Missing.ogg"));
    EXPECT_TRUE(capture.contains("sounds/MissingMusic.ogg"));
}

// A shot's sound is asked for many times a second: a file that cannot be played is silent
// every time and said once, whether it is missing, noise, or a WAV with no samples at all.
TEST_F(SdlMixerAudioBackendTest, ABrokenEffectIsSilentEveryTimeAndLoggedOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<SdlMixerAudioBackend> mixer = SdlMixerAudioBackend::open();
    ASSERT_NE(mixer, nullptr);
    std::ofstream(folder / "sounds" / "Noise.ogg", std::ios::binary) << "OggS, but not really";
    writeToneWav(folder / "sounds" / "Empty.wav", 0.0);

    for (const char* effect : {"sounds/Missing.ogg", "sounds/Noise.ogg", "sounds/Empty.wav"}) {
        SCOPED_TRACE(effect);
        LogCapture capture;
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(mixer->playEffect(effect, false), 0);
        }
        mixer->preloadEffect(effect);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains(effect));
    }
    EXPECT_GT(mixer->playEffect("sounds/Tone.wav", false), 0) << "the good one still plays";
}

// Starting a track replaces the one that plays, also when the new one cannot be played: the
// boss's broken track leaves silence, not the level's music going on.
TEST_F(SdlMixerAudioBackendTest, ABrokenTrackReplacesThePlayingOneWithSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<SdlMixerAudioBackend> mixer = SdlMixerAudioBackend::open();
    ASSERT_NE(mixer, nullptr);
    std::ofstream(folder / "sounds" / "Noise.ogg", std::ios::binary) << "OggS, but not really";

    for (const char* track : {"sounds/MissingMusic.ogg", "sounds/Noise.ogg"}) {
        SCOPED_TRACE(track);
        LogCapture capture;
        for (int i = 0; i < 3; ++i) {
            mixer->playBackgroundMusic("sounds/Tone.wav", true);
            ASSERT_TRUE(mixer->isBackgroundMusicPlaying());
            mixer->playBackgroundMusic(track, true);
            EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
        }
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

// Music is decoded while it plays; at the game's own rate and layout it goes from the decoder
// into the mix untouched, where any other device format would be resampled or converted on
// every buffer.
TEST_F(SdlMixerAudioBackendTest, OpensTheDeviceAtTheFormatOfTheGameSounds) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture capture;
    std::unique_ptr<SdlMixerAudioBackend> mixer = SdlMixerAudioBackend::open();
    ASSERT_NE(mixer, nullptr);
    const MixFormat wanted = SdlMixerAudioBackend::wantedFormat();
    EXPECT_EQ(wanted, (MixFormat{44100, AUDIO_S16SYS, 2}));
    EXPECT_EQ(mixer->openedFormat(), wanted) << describe(mixer->openedFormat());
    EXPECT_FALSE(capture.contains("converts")) << "nothing to convert on the dummy device";

    // A shot's sound waits at most one buffer: short enough to follow the shot, long enough
    // not to wake the audio thread more than about 50 times a second.
    const double bufferMs = 1000.0 * SdlMixerAudioBackend::bufferFrames() / wanted.frequency;
    EXPECT_GE(bufferMs, 20.0);
    EXPECT_LE(bufferMs, 45.0);

    std::vector<fs::path> sounds;
    for (const auto& entry : fs::directory_iterator(fs::path(CIRRUS_TEST_ASSETS_DIR) / "sounds")) {
        if (entry.path().extension() == ".ogg") {
            sounds.push_back(entry.path());
        }
    }
    ASSERT_FALSE(sounds.empty());
    for (const fs::path& sound : sounds) {
        SCOPED_TRACE(sound.filename().string());
        const std::optional<VorbisStream> stream = readVorbisStream(sound);
        ASSERT_TRUE(stream.has_value());
        EXPECT_EQ(stream->frequency, wanted.frequency);
        EXPECT_GE(stream->channels, 1);
        EXPECT_LE(stream->channels, wanted.channels);
    }

    mixer->end();
    EXPECT_EQ(mixer->openedFormat(), MixFormat{}) << "an ended device has no format";
}

TEST_F(SdlMixerAudioBackendTest, WithoutADeviceTheEngineFallsBackToTheSilentBackend) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture capture;
    EXPECT_EQ(SdlMixerAudioBackend::open(), nullptr);

    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio.useSdlMixerBackend());
    ASSERT_NE(audio.getNullBackend(), nullptr);
    EXPECT_TRUE(capture.contains("no sound device"));
    EXPECT_GT(audio.playEffect("sounds/Tone.wav"), 0);
    EXPECT_TRUE(audio.getNullBackend()->hasCall("playEffect sounds/Tone.wav"));
}

} // namespace
