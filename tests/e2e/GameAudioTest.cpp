// The real `cirrus` program's sound, end to end: SDL's disk audio driver writes what the mixer
// plays into a file, and once the title screen shows its music must be in that file.

#include "tests/e2e/GameWindowTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The mixer's output (engine/audio/SdlMixerAudioBackend.cpp): 44.1 kHz, 16-bit, stereo.
constexpr std::uintmax_t kBytesPerSecond = 44100 * 2 * 2;
// The title's music at the default volume measures an RMS of about 1000 to 2000 (-30 dBFS);
// the silent logo before it measures 0.
constexpr double kAudibleRms = 300.0;

// The RMS of the 16-bit samples written after `offset`, and how many there were.
double rmsAfter(const fs::path& file, std::uintmax_t offset, std::size_t& samples) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    samples = bytes.size() / 2;
    double sum = 0.0;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
        sum += static_cast<double>(sample) * sample;
    }
    return samples ? std::sqrt(sum / static_cast<double>(samples)) : 0.0;
}

using GameAudioTest = e2e::GameWindowTest;

TEST_F(GameAudioTest, TheTitleScreensMusicReachesTheSoundDevice) {
    const fs::path written = folder / "audio.raw";
    ASSERT_NO_FATAL_FAILURE(
        startGame({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + written.string()}));
    waitForTitle();
    ASSERT_TRUE(game->isRunning()) << gameStderr();
    std::error_code ec;
    ASSERT_TRUE(fs::exists(written, ec))
        << "SDL's disk audio driver wrote nothing; the game said:\n" << gameStderr();
    const std::uintmax_t atTitle = fs::file_size(written, ec);

    // The driver writes in real time; three seconds of the title's music.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::size_t samples = 0;
    const double rms = rmsAfter(written, atTitle, samples);
    EXPECT_GE(samples * 2, kBytesPerSecond) << "less than a second of sound was mixed";
    EXPECT_GT(rms, kAudibleRms) << "the title screen is silent (RMS " << rms << " over "
                                << samples << " samples); the game said:\n" << gameStderr();

    const std::optional<int> code = closeWindow();
    ASSERT_TRUE(code) << "the game did not quit when its window was closed";
    EXPECT_EQ(*code, 0) << gameStderr();
}

} // namespace
