/*
 * Checks that LabelAtlas turns a string into quads cut from a strip of equal cells, a character's
 * cell being its distance from the given first character. The fixture puts two white textures into
 * the shared TextureCache under the names the labels ask for, and empties the cache and resets the
 * Director after each test. The tests look at the quads themselves, at the draw call made from
 * them, and at the log for bad input.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LabelAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The score strip: eleven 10 x 17 cells, '/' then '0' to '9'.
        std::vector<std::uint8_t> rgba(110 * 17 * 4, 255);
        TextureCache::getInstance().addTexture(Texture::createWithPixels(110, 17, rgba),
                                               "font/Font17.png");
        // A strip of two rows of three 8 x 8 cells, 'A' to 'F'.
        std::vector<std::uint8_t> grid(24 * 16 * 4, 255);
        TextureCache::getInstance().addTexture(Texture::createWithPixels(24, 16, grid), "grid.png");
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        Director::getInstance().reset();
    }
};

TEST_F(LabelAtlasTest, EachCharacterTakesItsCellFromTheFirstCharacterOn) {
    RefPtr<LabelAtlas> score = LabelAtlas::create("0000120", "font/Font17.png", 10, 17, '/');
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getContentSize(), (Size{70, 17}));
    const std::vector<Vertex>& quads = score->getQuads();
    // Four vertices per character, so character n starts at quads[4 * n]. Vertex 0 is the lower
    // left corner, 1 the lower right and 3 the upper right.
    ASSERT_EQ(quads.size(), 7u * 4);
    // '0' is the second cell, '1' the third, '2' the fourth.
    EXPECT_FLOAT_EQ(quads[0].texCoord.x, 10.0f / 110);
    EXPECT_FLOAT_EQ(quads[1].texCoord.x, 20.0f / 110);
    // Character 4 is '1', two after '/', so its cell starts at 2 * 10 = 20.
    EXPECT_FLOAT_EQ(quads[4 * 4].texCoord.x, 20.0f / 110);
    EXPECT_FLOAT_EQ(quads[5 * 4].texCoord.x, 30.0f / 110);
    // Cells sit side by side in the label.
    EXPECT_EQ(quads[4 * 4].position, (Vec2{40, 0}));
    EXPECT_EQ(quads[4 * 4 + 3].position, (Vec2{50, 17}));
}

TEST_F(LabelAtlasTest, TheStripWrapsIntoRowsAndUnknownCharactersLeaveAGap) {
    RefPtr<LabelAtlas> label = LabelAtlas::create("AE ?F", "grid.png", 8, 8, 'A');
    ASSERT_NE(label, nullptr);
    // All five characters count for the width, 5 * 8 = 40, though two have no quad. That is why
    // 'F', the third quad, still stands at 4 * 8 = 32.
    EXPECT_EQ(label->getContentSize(), (Size{40, 8}));
    const std::vector<Vertex>& quads = label->getQuads();
    ASSERT_EQ(quads.size(), 3u * 4) << "' ' and '?' are not in the strip";
    // 'E' is the second cell of the second row: u 8/24..16/24, v 0.5..1.
    EXPECT_FLOAT_EQ(quads[4].texCoord.x, 8.0f / 24);
    // 'E' is 4 after 'A'; with 24 / 8 = 3 cells a row that is column 1, row 1. v grows downwards
    // in the picture, so the lower vertex has 16/16 and the upper one 8/16.
    EXPECT_FLOAT_EQ(quads[4].texCoord.y, 1.0f);
    EXPECT_FLOAT_EQ(quads[6].texCoord.y, 0.5f);
    // 'F' keeps its place after the gaps.
    EXPECT_EQ(quads[8].position, (Vec2{32, 0}));
}

TEST_F(LabelAtlasTest, ItDrawsAllItsCellsInOneCallWithItsColour) {
    NullRenderer renderer;
    renderer.setRecording(true);
    RefPtr<LabelAtlas> label = LabelAtlas::create("123", "font/Font17.png", 10, 17, '/');
    renderer.beginFrame({});
    label->draw(renderer, AffineTransform{}, Color4B{10, 20, 30, 40});
    renderer.endFrame();
    ASSERT_EQ(renderer.getDrawCallsLastFrame(), 1);
    const auto& call = renderer.getLastFrameDrawCalls().front();
    EXPECT_EQ(call.vertices.size(), 12u);
    EXPECT_EQ(call.vertices.front().color, (Color4B{10, 20, 30, 40}));
}

TEST_F(LabelAtlasTest, BadCellsAndMissingPicturesAreLogLinesNotCrashes) {
    LogCapture capture;
    // A cell width of 0 gives no label at all, unlike the missing picture below, which gives a
    // label without quads.
    EXPECT_EQ(LabelAtlas::create("1", "font/Font17.png", 0, 17, '0'), nullptr);
    EXPECT_TRUE(capture.contains("positive size"));

    capture.clear();
    RefPtr<LabelAtlas> missing = LabelAtlas::create("42", "nowhere.png", 24, 32, '0');
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(capture.lines().empty());
    // Two characters of 24 x 32 make 48 x 32; the size comes from the cells, not from the texture.
    EXPECT_EQ(missing->getContentSize(), (Size{48, 32})) << "it keeps its place in the layout";
    EXPECT_TRUE(missing->getQuads().empty());
}

} // namespace
