/*
 * Checks what a sprite becomes when it is drawn (quad corners, texture coordinates, colours, blend
 * mode) and what it does when its picture or frame is missing. SetUp loads a small sheet into the
 * shared frame cache, and the sprites look their frames up there by name. drawOnce walks a node
 * tree through a recording NullRenderer and returns the draw calls, whose corners expectVertex
 * compares. Corners come as lower left, lower right, upper left, upper right, with y growing
 * upwards in the world but downwards in the texture. Messages about missing frames are remembered
 * per name in shared state, so the tests that count log lines depend on what was asked for before.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "tests/engine/scene/PictureFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using picture_fixture::atlasText;

namespace {

// Draws a tree once and returns the merged draw calls.
std::vector<NullRenderer::DrawCall> drawOnce(NullRenderer& renderer, Node& root) {
    renderer.setRecording(true);
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    // Starting from identity and opaque white adds nothing of its own, so the expected values come
    // from the tree alone.
    root.visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
    renderer.endFrame();
    // Returned by value, so the result does not change when a later frame is drawn.
    return renderer.getLastFrameDrawCalls();
}

// Texture coordinates are fractions of the picture, mostly below 1, so they get a tighter
// tolerance than world positions.
void expectVertex(const Vertex& v, Vec2 position, Vec2 texCoord) {
    EXPECT_NEAR(v.position.x, position.x, 1e-4);
    EXPECT_NEAR(v.position.y, position.y, 1e-4);
    EXPECT_NEAR(v.texCoord.x, texCoord.x, 1e-6);
    EXPECT_NEAR(v.texCoord.y, texCoord.y, 1e-6);
}

class SpriteTest : public picture_fixture::PictureFixture {
protected:
    void SetUp() override {
        // Runs first because the lines below use the fixture's file helpers.
        PictureFixture::SetUp();
        // A 64 x 32 sheet with a trimmed frame: 20 x 10 pixels at (2, 2) of a 24 x 14 picture,
        // its centre 1 right of and 1 below the picture's centre.
        writePng("Sheet.png", 64, 32);
        writeText("Sheet.plist", atlasText({{"Trimmed.png", "{{2,2},{20,10}}", "{1,-1}", "{24,14}"},
                                            {"Plain.png", "{{40,0},{8,8}}", "{0,0}", "{8,8}"}},
                                           "Sheet.png", "{64,32}"));
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without its frames.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("Sheet.plist"));
    }

    // A member, so it outlives the sprites that test bodies hold in local variables.
    NullRenderer renderer;
};

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedSize) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("Trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(24, 14));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(100, 200);

    // The trimmed picture would sit centred in its box with margins of (24 - 20) / 2 = 2 and (14 -
    // 10) / 2 = 2. The offset (1, -1) moves it right and down, which gives the start (3, 1) used
    // below.
    auto calls = drawOnce(renderer, *sprite);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].vertices.size(), 4u);
    // Two triangles that share the diagonal from corner 1 to corner 2.
    EXPECT_EQ(calls[0].indices, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(renderer.findTexture(calls[0].texture)->width, 64);
    // Lower-left corner of the box at (88, 193); the trimmed picture starts (3, 1) into it.
    expectVertex(calls[0].vertices[0], {91, 194}, {2.0f / 64, 12.0f / 32});
    expectVertex(calls[0].vertices[1], {111, 194}, {22.0f / 64, 12.0f / 32});
    // The upper corners take the top row of the rect, v = 2 / 32, and the lower ones its bottom,
    // (2 + 10) / 32.
    expectVertex(calls[0].vertices[2], {91, 204}, {2.0f / 64, 2.0f / 32});
    expectVertex(calls[0].vertices[3], {111, 204}, {22.0f / 64, 2.0f / 32});
}

TEST_F(SpriteTest, FlipMirrorsPictureAndTrimmedPlacement) {
    struct Case {
        bool flipX, flipY;
        Vec2 lowerLeft;   // world position of vertex 0
        Vec2 lowerLeftUv; // its texture coordinate
    };
    // A flip mirrors the margins as well as the picture. Unflipped, 3 is free on the left and 24 -
    // 20 - 3 = 1 on the right, so flipX starts at x = 1. Below there is 1 and above 14 - 10 - 1 =
    // 3, so flipY starts at y = 3. The lower left corner then samples the opposite edge of the
    // rect: u = 22 / 64 for flipX, v = 2 / 32 for flipY.
    const Case cases[] = {
        {false, false, {3, 1}, {2.0f / 64, 12.0f / 32}},
        {true, false, {1, 1}, {22.0f / 64, 12.0f / 32}},
        {false, true, {3, 3}, {2.0f / 64, 2.0f / 32}},
        {true, true, {1, 3}, {22.0f / 64, 2.0f / 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("Trimmed.png");
        // With the anchor at the corner the box starts at the origin, so the vertex positions are
        // the margins themselves.
        sprite->setAnchorPoint({0, 0});
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(sprite->isFlipX(), c.flipX);
        EXPECT_EQ(sprite->isFlipY(), c.flipY);
        auto calls = drawOnce(renderer, *sprite);
        ASSERT_EQ(calls.size(), 1u);
        // Vertex 0 stays the lower left corner under both flips; just its position and texture
        // coordinate change.
        expectVertex(calls[0].vertices[0], c.lowerLeft, c.lowerLeftUv);
        // The far corner keeps the 20 x 10 size.
        EXPECT_NEAR(calls[0].vertices[3].position.x, c.lowerLeft.x + 20, 1e-4);
        EXPECT_NEAR(calls[0].vertices[3].position.y, c.lowerLeft.y + 10, 1e-4);
    }
}

TEST_F(SpriteTest, VerticesFollowTheWorldTransformAndItsChanges) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2.0f);
    // A plain pointer is enough here: the parent takes the sprite in before the pool is emptied,
    // and the parent is held by a RefPtr.
    Sprite* sprite = Sprite::createWithSpriteFrameName("Plain.png");
    sprite->setPosition(4, 4); // an 8 x 8 picture centred there covers (0, 0)-(8, 8)
    parent->addChild(sprite);

    // The parent maps a point p to (10, 20) + 2p, so the corners (0, 0) and (8, 8) land on (10,
    // 20) and (26, 36).
    auto calls = drawOnce(renderer, *parent);
    ASSERT_EQ(calls.size(), 1u);
    expectVertex(calls[0].vertices[0], {10, 20}, {40.0f / 64, 8.0f / 32});
    expectVertex(calls[0].vertices[3], {26, 36}, {48.0f / 64, 0.0f});

    // Both position and frame change after a draw, so vertices kept from the first draw would show
    // up as wrong values in the second.
    sprite->setPosition(4, 14);
    sprite->setSpriteFrame("Trimmed.png");
    calls = drawOnce(renderer, *parent);
    ASSERT_EQ(calls.size(), 1u);
    // Box lower-left at (4 - 12, 14 - 7) = (-8, 7), picture at (3, 1) inside, all doubled.
    expectVertex(calls[0].vertices[0], {10 + 2 * -5, 20 + 2 * 8}, {2.0f / 64, 12.0f / 32});
}

// Channels multiply down the tree as fractions of 255. Red is 255, 255, 128 and gives 128; green
// is 128, 255, 255 and gives 128; blue meets the middle node's 0 and stays 0. Alpha is the root's
// 128 times full opacity. Red remains 128 and not about 64, so colours are not multiplied by
// alpha.
TEST_F(SpriteTest, ColourAndOpacityCascadeIntoVertexColours) {
    RefPtr<Node> root = Node::create();
    root->setOpacity(128);
    root->setColor(Color3B{255, 128, 255});
    Node* middle = Node::create();
    middle->setColor(Color3B{255, 255, 0});
    root->addChild(middle);
    Sprite* sprite = Sprite::createWithSpriteFrameName("Plain.png");
    sprite->setColor(Color3B{128, 255, 255});
    sprite->setOpacity(255);
    middle->addChild(sprite);

    auto calls = drawOnce(renderer, *root);
    ASSERT_EQ(calls.size(), 1u);
    for (const Vertex& v : calls[0].vertices) {
        EXPECT_EQ(v.color, (Color4B{128, 128, 0, 128}));
    }

    // The sprite's own opacity is still 255; the root's zero alone has to suppress the draw.
    root->setOpacity(0);
    calls = drawOnce(renderer, *root);
    EXPECT_TRUE(calls.empty()) << "a fully transparent sprite costs no draw call";
}

TEST_F(SpriteTest, BlendModeReachesTheDrawCall) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("Plain.png");
    EXPECT_EQ(sprite->getBlendMode(), BlendMode::Alpha);
    sprite->setBlendMode(BlendMode::Additive);
    auto calls = drawOnce(renderer, *sprite);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].blend, BlendMode::Additive);
}

TEST_F(SpriteTest, MissingPictureOrFrameGivesAWorkingEmptySpriteAndALogLine) {
    struct Case {
        const char* label;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        Sprite* (*make)();
        const char* logged;
    };
    const Case cases[] = {
        {"file", [] { return Sprite::create("Missing.png"); }, "Missing.png"},
        {"frame", [] { return Sprite::createWithSpriteFrameName("Missing01.png"); },
         "Missing01.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Must exist before the sprite is made, because the message comes from the creation
        // itself.
        LogCapture log;
        RefPtr<Sprite> sprite = c.make();
        ASSERT_NE(sprite.get(), nullptr);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));

        // Still a node: it holds children that draw, and takes a frame later.
        sprite->setPosition(50, 60);
        sprite->addChild(Sprite::createWithSpriteFrameName("Plain.png"));
        auto calls = drawOnce(renderer, *sprite);
        // The one call belongs to the child; the empty parent adds none of its own but still has
        // its children visited.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].vertices.size(), 4u);
        // Taking a frame also replaces the zero content size with the frame's original size.
        sprite->setSpriteFrame("Plain.png");
        EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    }
}

TEST_F(SpriteTest, SettingAMissingFrameNameKeepsThePicture) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("Plain.png");
    LogCapture log;
    // A name that is not found is treated as a mistake and changes nothing, whereas the null frame
    // further down is a request to clear the picture.
    sprite->setSpriteFrame("Nope.png");
    EXPECT_TRUE(log.contains("Nope.png"));
    EXPECT_TRUE(sprite->isFrameDisplayed(
        SpriteFrameCache::getInstance().getSpriteFrameByName("Plain.png")));
    // The cast picks the overload that takes a frame over the one that takes a name.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(drawOnce(renderer, *sprite).empty());
}

TEST_F(SpriteTest, AMissingFrameIsLoggedOncePerNameNotOncePerUse) {
    LogCapture log;
    RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName("Plain.png");
    // 150 uses of missing frames, 100 of Gone.png and 50 of Lost.png, may leave two lines.
    // Gone.png is asked for both by creation and by setSpriteFrame, yet gets one line, so the
    // memory goes by name and not by kind of use.
    for (int i = 0; i < 50; ++i) {
        RefPtr<Sprite> empty = Sprite::createWithSpriteFrameName("Gone.png");
        EXPECT_EQ(empty->getSpriteFrame(), nullptr);
        shown->setSpriteFrame("Gone.png");
        shown->setSpriteFrame("Lost.png");
    }
    // The first line of each name reads as it always did; the uses after it add nothing.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "Sprite: frame 'Gone.png' is missing; the sprite stays empty",
                  "Sprite: frame 'Lost.png' is missing; the picture stays as it was"}));
    EXPECT_TRUE(shown->isFrameDisplayed(
        SpriteFrameCache::getInstance().getSpriteFrameByName("Plain.png")));
}

TEST_F(SpriteTest, AFrameThatGoesMissingAgainIsLoggedAgain) {
    writeText("More.plist",
              atlasText({{"Gone.png", "{{0,0},{8,8}}", "{0,0}", "{8,8}"}}, "Sheet.png", "{64,32}"));
    auto& cache = SpriteFrameCache::getInstance();
    struct Case {
        const char* label;
        std::function<void()> between;
        // Total lines in the capture at the end, including the one logged before the step in
        // between.
        std::size_t linesAfter;
    };
    // The first case is the control: without a change the name stays silent. In the others the
    // name becomes available and goes away again, or the cache is emptied, and each of these makes
    // the next miss worth a new line.
    const Case cases[] = {
        {"nothing changed", [] {}, 1},
        {"the frame was added and removed",
         [&] {
             cache.addSpriteFrame(cache.getSpriteFrameByName("Plain.png"), "Gone.png");
             cache.removeSpriteFrameByName("Gone.png");
         },
         2},
        {"an atlas brought it and was removed",
         [&] {
             // A fatal assertion inside a lambda leaves only the lambda, so the loop body would go
             // on and report its own mismatch as well.
             ASSERT_TRUE(cache.addSpriteFramesWithFile("More.plist"));
             cache.removeSpriteFramesFromFile("More.plist");
         },
         2},
        {"the cache was emptied", [&] { cache.removeAll(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        // Clears the names already reported by the previous case, which would otherwise silence
        // the first miss here. It also drops the sheet's frames, so the sheet is loaded again for
        // the case that borrows Plain.png.
        cache.removeAll();
        ASSERT_TRUE(cache.addSpriteFramesWithFile("Sheet.plist"));
        Sprite::createWithSpriteFrameName("Gone.png");
        // The repeat shows that the name is silent again straight after its first line.
        Sprite::createWithSpriteFrameName("Gone.png");
        ASSERT_EQ(log.lines().size(), 1u);
        c.between();
        Sprite::createWithSpriteFrameName("Gone.png");
        Sprite::createWithSpriteFrameName("Gone.png");
        EXPECT_EQ(log.lines().size(), c.linesAfter);
        EXPECT_EQ(log.lines().back(),
                  "Sprite: frame 'Gone.png' is missing; the sprite stays empty");
    }
}

TEST_F(SpriteTest, FrameDisplayedComparesThePictureNotTheObject) {
    SpriteFrame* plain = SpriteFrameCache::getInstance().getSpriteFrameByName("Plain.png");
    SpriteFrame* trimmed = SpriteFrameCache::getInstance().getSpriteFrameByName("Trimmed.png");
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(plain);
    EXPECT_TRUE(sprite->isFrameDisplayed(plain));
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
    EXPECT_FALSE(sprite->isFrameDisplayed(nullptr));
    // A different object with the same texture, rect, offset and size, so comparing pointers would
    // wrongly say no.
    RefPtr<SpriteFrame> copy = SpriteFrame::create(plain->getTexture(), plain->getRect(),
                                                   plain->getOffset(), plain->getOriginalSize());
    EXPECT_TRUE(sprite->isFrameDisplayed(copy.get()));
    sprite->setDisplayFrame(trimmed);
    EXPECT_EQ(sprite->getSpriteFrame(), trimmed);
    EXPECT_EQ(sprite->getContentSize(), Size(24, 14));
}

TEST_F(SpriteTest, PictureFilesAndTextureRects) {
    writeJpg("logo0.jpg", 40, 30);
    RefPtr<Sprite> logo = Sprite::create("logo0.jpg");
    EXPECT_EQ(logo->getContentSize(), Size(40, 30));
    ASSERT_NE(logo->getTexture(), nullptr);
    EXPECT_EQ(logo->getTextureRect(), Rect(0, 0, 40, 30));

    RefPtr<Sprite> part = Sprite::create("Sheet.png", Rect(16, 8, 16, 8));
    EXPECT_EQ(part->getContentSize(), Size(16, 8));
    part->setAnchorPoint({0, 0});
    // The rect spans x 16 to 32 of 64 and y 8 to 16 of 32. That gives u from 0.25 to 0.5, and v =
    // 0.5 at the bottom edge and 0.25 at the top.
    auto calls = drawOnce(renderer, *part);
    ASSERT_EQ(calls.size(), 1u);
    expectVertex(calls[0].vertices[0], {0, 0}, {0.25f, 0.5f});
    expectVertex(calls[0].vertices[3], {16, 8}, {0.5f, 0.25f});

    // Changes the part shown and with it the content size, while the texture stays the cached one.
    part->setTextureRect(Rect(0, 0, 32, 32));
    EXPECT_EQ(part->getContentSize(), Size(32, 32));
    EXPECT_EQ(part->getTexture(), TextureCache::getInstance().getTextureForKey("Sheet.png"));
}

} // namespace
