/*
 * Checks the text that describes an audio format and the note about what SDL converts when the
 * opened device differs from the requested format.
 */
#include "engine/audio/MixFormat.h"

#include <SDL_audio.h>
#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

const MixFormat kGameFormat{44100, AUDIO_S16SYS, 2};

TEST(MixFormatTest, DescribesRateSamplesAndChannels) {
    EXPECT_EQ(describe(kGameFormat), "44100 Hz, 16-bit signed, stereo");
    EXPECT_EQ(describe({48000, AUDIO_F32SYS, 1}), "48000 Hz, 32-bit float, mono");
    EXPECT_EQ(describe({22050, AUDIO_U8, 6}), "22050 Hz, 8-bit unsigned, 6 channels");
    // Picks the 16-bit byte order this machine does not use. Only a foreign order is named in the
    // text; the native one goes without mention.
    const std::uint16_t foreignS16 = SDL_BYTEORDER == SDL_BIG_ENDIAN ? AUDIO_S16LSB : AUDIO_S16MSB;
    const std::string foreignOrder = SDL_BYTEORDER == SDL_BIG_ENDIAN ? "little" : "big";
    EXPECT_EQ(describe({44100, foreignS16, 2}),
              "44100 Hz, 16-bit signed " + foreignOrder + "-endian, stereo");
}

TEST(MixFormatTest, SaysWhatSdlConvertsOnlyWhenTheDeviceDiffers) {
    // Equal formats need no conversion, so there is no note at all.
    EXPECT_EQ(conversionNote(kGameFormat, kGameFormat), std::nullopt);

    struct Case {
        MixFormat opened;
        bool resampled;
    };
    // Only a different rate counts as resampling: 48000 and 22050 do, while a change of sample
    // type or channels alone does not.
    const Case cases[] = {
        {{48000, AUDIO_S16SYS, 2}, true},
        {{44100, AUDIO_F32SYS, 2}, false},
        {{44100, AUDIO_S16SYS, 6}, false},
        {{22050, AUDIO_U8, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.opened));
        const auto note = conversionNote(kGameFormat, c.opened);
        ASSERT_TRUE(note.has_value());
        EXPECT_NE(note->find(describe(c.opened)), std::string::npos) << *note;
        EXPECT_NE(note->find(describe(kGameFormat)), std::string::npos) << *note;
        // Searching for the stem matches any ending of the word.
        EXPECT_EQ(note->find("resampl") != std::string::npos, c.resampled) << *note;
    }
}

} // namespace
