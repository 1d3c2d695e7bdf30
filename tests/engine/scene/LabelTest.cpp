/*
 * Checks that Label renders its text into a texture and takes its content size from the result.
 * Sizes are mostly compared by ratio, since the exact pixels depend on the font in use. Other
 * tests read the texture's pixels and content version, or record a frame with NullRenderer.
 * LogCapture shows that a damaged font or an oversized text is reported while the label itself
 * stays usable.
 */
#include "engine/scene/Label.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class LabelTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance().reset(); }
};

// Makes a throwaway label to measure the text; the size is returned by value, so it outlives the
// label that the RefPtr lets go of.
Size sizeOf(const std::string& text, float fontSize, bool bold = false) {
    RefPtr<Label> label = Label::create(text, fontSize, bold);
    return label->getContentSize();
}

TEST_F(LabelTest, TheSizeFollowsTheTextTheFontSizeAndTheWeight) {
    const Size one = sizeOf("12", 24);
    ASSERT_GT(one.width, 0);
    ASSERT_GT(one.height, 0);
    EXPECT_GT(sizeOf("12345", 24).width, one.width * 2);
    const Size big = sizeOf("12", 48);
    // Twice the font size should give twice the height, with a fifth of the small height as slack
    // for rounding: if size 24 gave 30, then 54 to 66 would pass.
    EXPECT_NEAR(big.height, one.height * 2, one.height * 0.2);
    EXPECT_GT(sizeOf("Main Menu", 24, true).width, sizeOf("Main Menu", 24).width);
    const Size twoLines = sizeOf("Price\nCoins", 24);
    EXPECT_NEAR(twoLines.height, one.height * 2, one.height * 0.3);
}

// A font shipped with the assets wins over the system's; a damaged one gives way to it, with
// one line, and the labels still show.
TEST_F(LabelTest, ADamagedShippedFontGivesWayToTheSystemsFont) {
    namespace fs = std::filesystem;
    const test_support::ScratchFolder scratch("cirrus-fonts");
    const fs::path& folder = scratch.path();
    fs::create_directories(folder / "fonts");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before a label looks for it.
    std::ofstream(folder / "fonts/DejaVuSans.ttf", std::ios::binary) << "not a font at all";
    FileUtils& files = FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the paths are saved here and put back at the
    // end; later tests would otherwise still search this folder.
    const std::vector<std::string> saved = files.getSearchPaths();
    files.addSearchPath(folder.string(), true);

    LogCapture log;
    // Sizes no other test asks for: the fonts stay open for the process.
    for (const float size : {61.0f, 62.0f, 63.0f}) {
        SCOPED_TRACE(size);
        EXPECT_GT(sizeOf("12", size).width, 0) << "the label is drawn with the system's font";
    }
    EXPECT_EQ(log.lines().size(), 1u) << "the damaged font is said once, not at every size";
    EXPECT_TRUE(log.contains("fonts/DejaVuSans.ttf"));

    files.setSearchPaths(saved);
}

TEST_F(LabelTest, ChangingTheTextRendersItAgainAtOnce) {
    RefPtr<Label> label = Label::create("0", 30);
    const float narrow = label->getContentSize().width;
    label->setString("1234567");
    // Seven digits against one: the factor 4 leaves room for digits of unequal width.
    EXPECT_GT(label->getContentSize().width, narrow * 4);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), label->getContentSize().width);

    // An unchanged version after setting the same string shows that the texture was not filled
    // again.
    const auto version = label->getTexture()->getContentVersion();
    label->setString("1234567");
    EXPECT_EQ(label->getTexture()->getContentVersion(), version)
        << "the same text each frame costs nothing";

    // Empty text is valid input: the label gives up its texture and shrinks to 0 x 0.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, TheTextIsRenderedWhiteSoItsColourTintsIt) {
    RefPtr<Label> label = Label::create("H", 40, true);
    ASSERT_NE(label->getTexture(), nullptr);
    const auto& pixels = label->getTexture()->getPixels();
    int opaque = 0, clear = 0;
    // Four bytes a pixel, alpha last. Half-covered edge pixels are passed over; just the full and
    // the empty ones are counted.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i + 3] == 255) {
            ++opaque;
            EXPECT_EQ(pixels[i], 255);
            EXPECT_EQ(pixels[i + 1], 255);
            EXPECT_EQ(pixels[i + 2], 255);
        } else if (pixels[i + 3] == 0) {
            ++clear;
        }
    }
    // Without an opaque pixel the colour checks above would never have run, and without a clear
    // one the text could be a filled box.
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
}

TEST_F(LabelTest, ItDrawsItsColourAndAnOptionalShadowBelowAndRight) {
    NullRenderer renderer;
    renderer.setRecording(true);
    RefPtr<Label> label = Label::create("x1", 60);
    label->setShadowEnabled(true);
    const Size size = label->getContentSize();
    AffineTransform at;
    at.tx = 1220;
    at.ty = 30;
    renderer.beginFrame({});
    label->draw(renderer, at, Color4B{255, 255, 0, 255});
    renderer.endFrame();
    ASSERT_EQ(renderer.getLastFrameDrawCalls().size(), 1u);
    const auto& v = renderer.getLastFrameDrawCalls().front().vertices;
    // Shadow and face are two quads in a single draw call: vertices 0 to 3 and 4 to 7.
    ASSERT_EQ(v.size(), 8u);
    // The shadow first, dark and shifted; then the face, in the label's colour.
    EXPECT_EQ(v[0].color.r, 0);
    // The shadow lies 2 to the right and 2 below (1220, 30); y grows upwards, so below is 28.
    EXPECT_EQ(v[0].position, (Vec2{1222, 28}));
    EXPECT_EQ(v[4].color, (Color4B{255, 255, 0, 255}));
    EXPECT_EQ(v[4].position, (Vec2{1220, 30}));
    EXPECT_EQ(v[7].position, (Vec2{1220 + size.width, 30 + size.height}));
}

TEST_F(LabelTest, TextTooLargeForATextureIsALogLineAndShowsNothing) {
    std::string manyLines;
    // At size 256, 40 lines of roughly 256 pixels each come to about 10000 pixels in height,
    // though each line is narrow.
    for (int i = 0; i < 40; ++i) {
        manyLines += "W\n";
    }
    // Too wide, too high, and too wide in the second line alone, so that measuring just the first
    // line would not be enough.
    const std::string cases[] = {
        std::string(2000, 'W'),
        manyLines,
        "short\n" + std::string(2000, 'W'),
    };
    for (const std::string& text : cases) {
        LogCapture capture;
        RefPtr<Label> label = Label::create(text, 256);
        EXPECT_TRUE(capture.contains("too large")) << text.size();
        EXPECT_EQ(label->getTexture(), nullptr) << text.size();
        EXPECT_EQ(label->getContentSize(), (Size{0, 0})) << text.size();
    }
}

TEST_F(LabelTest, FontSizesAreKeptInRangeAndTheAnchorStartsAtTheCentre) {
    RefPtr<Label> label = Label::create("a", 24);
    EXPECT_EQ(label->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    // Sizes out of range are moved to the nearest limit, not refused: 10000 becomes the maximum
    // and -3 the minimum.
    label->setFontSize(10000);
    EXPECT_EQ(label->getFontSize(), Label::kMaxFontSize);
    label->setFontSize(-3);
    EXPECT_EQ(label->getFontSize(), Label::kMinFontSize);
}

} // namespace
