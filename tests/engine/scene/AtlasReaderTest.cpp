/*
 * Checks the reading of plist sprite atlases into frames and texture metadata. Text goes through
 * parseText to AtlasReader::parse, whose result carries an optional atlas, an error and a list of
 * warnings. Three outcomes are told apart: a full atlas without warnings, an atlas that lacks a
 * skipped frame and warns about it, and no atlas with a reason in error. The string parsers for
 * rects and points are also tested directly, since their strictness decides which files are
 * refused.
 */
#include "engine/scene/AtlasReader.h"

#include "tests/engine/scene/PictureFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace engine;
using picture_fixture::AtlasFrame;
using picture_fixture::atlasText;

namespace {

AtlasReader::Result parseText(const std::string& text) {
    return AtlasReader::parse(text.data(), text.size());
}

TEST(AtlasReaderTest, ReadsFramesAndMetadata) {
    // Each entry gives name, rect, offset and source size, with an optional flag for a rotated
    // frame. The second entry puts spaces inside its rect and has a negative, fractional offset.
    const std::string text =
        atlasText({{"Player01.png", "{{2,2},{136,129}}", "{0,0}", "{136,129}"},
                   {"Bullet05_01.png", "{ {140, 2}, {10, 20} }", "{-1.5,2}", "{14,26}"}},
                  "Player.png", "{1024,512}");
    AtlasReader::Result result = parseText(text);
    // The atlas is dereferenced below, so a failed parse must end the test here; the message then
    // shows the parser's reason.
    ASSERT_TRUE(result.atlas) << result.error;
    EXPECT_TRUE(result.warnings.empty());
    const AtlasData& atlas = *result.atlas;
    EXPECT_EQ(atlas.textureFileName, "Player.png");
    EXPECT_EQ(atlas.textureSize, Size(1024, 512));
    ASSERT_EQ(atlas.frames.size(), 2u);
    EXPECT_EQ(atlas.frames[0].name, "Player01.png");
    EXPECT_EQ(atlas.frames[0].rect, Rect(2, 2, 136, 129));
    EXPECT_EQ(atlas.frames[0].sourceSize, Size(136, 129));
    EXPECT_EQ(atlas.frames[1].name, "Bullet05_01.png");
    EXPECT_EQ(atlas.frames[1].rect, Rect(140, 2, 10, 20));
    EXPECT_EQ(atlas.frames[1].offset, Vec2(-1.5f, 2));
    // Larger than the 10 by 20 rect, which shows that the source size is read from its own field
    // and not copied from the rect.
    EXPECT_EQ(atlas.frames[1].sourceSize, Size(14, 26));
}

TEST(AtlasReaderTest, RotatedFrameIsSkippedWithWarningOthersKept) {
    AtlasReader::Result result =
        parseText(atlasText({{"A.png", "{{0,0},{4,4}}", "{0,0}", "{4,4}", true},
                             {"B.png", "{{4,0},{4,4}}", "{0,0}", "{4,4}"}},
                            "T.png"));
    ASSERT_TRUE(result.atlas) << result.error;
    ASSERT_EQ(result.atlas->frames.size(), 1u);
    EXPECT_EQ(result.atlas->frames[0].name, "B.png");
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("A.png"), std::string::npos);
}

TEST(AtlasReaderTest, MissingOffsetAndSourceSizeFallBackToUntrimmed) {
    // Written out by hand so that offset, source size and the whole metadata dict are absent.
    const std::string text = "<plist><dict><key>frames</key><dict>"
                             "<key>A.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
                             "</dict></dict></dict></plist>";
    AtlasReader::Result result = parseText(text);
    ASSERT_TRUE(result.atlas) << result.error;
    ASSERT_EQ(result.atlas->frames.size(), 1u);
    EXPECT_EQ(result.atlas->frames[0].offset, Vec2(0, 0));
    // With no source size given, the rect's own 3 by 4 is used.
    EXPECT_EQ(result.atlas->frames[0].sourceSize, Size(3, 4));
    EXPECT_TRUE(result.atlas->textureFileName.empty());
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The text is an owning string because many cases are built at run time by atlasText.
struct MalformedCase {
    const char* label;
    std::string text;
};

class AtlasReaderMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(AtlasReaderMalformedTest, GivesNoAtlasAndAReason) {
    AtlasReader::Result result = parseText(GetParam().text);
    EXPECT_FALSE(result.atlas);
    EXPECT_FALSE(result.error.empty());
}

// A valid rect for the cases that break another field, so that the rect cannot be the cause of the
// refusal.
const std::string kGoodFrame = "{{0,0},{4,4}}";

// The cases run roughly from the outside in: bytes, XML, plist structure, then the strings of a
// frame. An absent offset or source size has a fallback, but a malformed one refuses the file, and
// a frame without a rect has no fallback at all. In OneBadFrameAmongGood, B.png lacks the comma
// between its two pairs, and the valid A.png does not save the atlas.
INSTANTIATE_TEST_SUITE_P(
    Files, AtlasReaderMalformedTest,
    ::testing::Values(
        MalformedCase{"Empty", ""},
        MalformedCase{"NotXml", "frames: {Player01.png: [2, 2, 136, 129]}"},
        MalformedCase{"UnclosedXml", "<plist><dict><key>frames</key><dict>"},
        MalformedCase{"NotAPlist", "<html><body>atlas</body></html>"},
        MalformedCase{"NoTopDict", "<plist><array/></plist>"},
        MalformedCase{"NoFramesDict", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        MalformedCase{"FramesNotADict",
                      "<plist><dict><key>frames</key><string>x</string></dict></plist>"},
        MalformedCase{"FrameNotADict", "<plist><dict><key>frames</key><dict><key>A.png</key>"
                                       "<string>{{0,0},{4,4}}</string></dict></dict></plist>"},
        MalformedCase{"FrameWithoutRect",
                      "<plist><dict><key>frames</key><dict><key>A.png</key><dict><key>offset"
                      "</key><string>{0,0}</string></dict></dict></dict></plist>"},
        MalformedCase{"BadRect", atlasText({{"A.png", "{{0,0},{4}}", "{0,0}", "{4,4}"}}, "T.png")},
        MalformedCase{"RectWithLetters",
                      atlasText({{"A.png", "{{0,0},{four,4}}", "{0,0}", "{4,4}"}}, "T.png")},
        MalformedCase{"RectWithTrailingText",
                      atlasText({{"A.png", "{{0,0},{4,4}}x", "{0,0}", "{4,4}"}}, "T.png")},
        MalformedCase{"NegativeRectSize",
                      atlasText({{"A.png", "{{0,0},{-4,4}}", "{0,0}", "{4,4}"}}, "T.png")},
        MalformedCase{"BadOffset", atlasText({{"A.png", kGoodFrame, "{0;0}", "{4,4}"}}, "T.png")},
        MalformedCase{"BadSourceSize",
                      atlasText({{"A.png", kGoodFrame, "{0,0}", "{{4,4}}"}}, "T.png")},
        MalformedCase{"BadTextureSize",
                      atlasText({{"A.png", kGoodFrame, "{0,0}", "{4,4}"}}, "T.png", "{big}")},
        MalformedCase{"OneBadFrameAmongGood",
                      atlasText({{"A.png", kGoodFrame, "{0,0}", "{4,4}"},
                                 {"B.png", "{{0,0}{4,4}}", "{0,0}", "{4,4}"}},
                                "T.png")},
        MalformedCase{"OtherFormat",
                      "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format"
                      "</key><integer>0</integer></dict></dict></plist>"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.label; });

TEST(AtlasReaderTest, RectAndPointStrings) {
    EXPECT_EQ(AtlasReader::parseRect("{{2,2},{136,129}}"), Rect(2, 2, 136, 129));
    EXPECT_EQ(AtlasReader::parseRect(" { { 0.5 , 1 } , { 2 , 3.25 } } "), Rect(0.5f, 1, 2, 3.25f));
    EXPECT_EQ(AtlasReader::parsePoint("{-3,4.5}"), Vec2(-3, 4.5f));
    // Each string must fail both parsers. Common number parsers accept nan and inf, so these need
    // refusing as well, and the last string is a rect short of its closing brace.
    for (const char* bad :
         {"", "{}", "{1,2", "{1,2,3}", "1,2", "{1,,2}", "{nan,1}", "{inf,1}", "{{1,2},{3,4}"}) {
        EXPECT_FALSE(AtlasReader::parsePoint(bad).has_value()) << bad;
        EXPECT_FALSE(AtlasReader::parseRect(bad).has_value()) << bad;
    }
}

} // namespace
