/*
 * Counts the draw calls that sprites cost in a real director frame, with and without a batch node
 * around them. The fixture writes two small atlases into the scratch folder, loads their frames
 * and runs an empty scene on a recording renderer; each test adds nodes to that scene, draws a
 * frame and reads the renderer's counters or recorded calls. Bullet frames share one texture and
 * the item frame uses another, so the order in which the two are drawn decides how many calls are
 * needed.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/PictureFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using picture_fixture::atlasText;

namespace {

class SpriteBatchNodeTest : public picture_fixture::PictureFixture {
protected:
    void SetUp() override {
        // Comes first because it sets the search path that the relative names below are resolved
        // against. The pictures and lists must then be on disk before the frame cache loads them.
        PictureFixture::SetUp();
        writePng("bullet/Bullet.png", 32, 32);
        writePng("item/Item.png", 16, 16);
        writeText("bullet/Bullet.plist",
                  atlasText({{"Bullet01_01.png", "{{0,0},{8,8}}", "{0,0}", "{8,8}"},
                             {"Bullet01_02.png", "{{8,0},{8,8}}", "{0,0}", "{8,8}"}},
                            "Bullet.png", "{32,32}"));
        writeText("item/Item.plist",
                  atlasText({{"Item0101.png", "{{0,0},{4,4}}", "{0,0}", "{4,4}"}}, "Item.png",
                            "{16,16}"));
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("bullet/Bullet.plist"));
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("item/Item.plist"));
        renderer.setRecording(true);
        // The base TearDown takes this pointer back before the renderer member is destroyed, so no
        // TearDown is needed here.
        Director::getInstance().setRenderer(&renderer);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }

    void drawFrame() { Director::getInstance().mainLoop(1.0 / 60.0); }

    NullRenderer renderer;
    RefPtr<Scene> scene;
};

TEST_F(SpriteBatchNodeTest, HundredsOfSpritesOfOneTextureAreOneDrawCall) {
    SpriteBatchNode* batch = SpriteBatchNode::create("bullet/Bullet.png");
    EXPECT_EQ(batch->getCapacity(), SpriteBatchNode::kDefaultCapacity);
    scene->addChild(batch, 40);
    for (int i = 0; i < 500; ++i) {
        Sprite* bullet =
            Sprite::createWithSpriteFrameName(i % 2 ? "Bullet01_01.png" : "Bullet01_02.png");
        // Position, rotation and opacity vary from sprite to sprite to show that none of them
        // splits the call. Number 45 stands at (150, 50), in column 5 of row 1; opacity stays
        // between 100 and 199, so no bullet is fully transparent.
        bullet->setPosition(static_cast<float>(i % 40) * 30, static_cast<float>(i / 40) * 50);
        bullet->setRotation(static_cast<float>(i));
        bullet->setOpacity(static_cast<std::uint8_t>(100 + i % 100));
        batch->addChild(bullet);
    }
    // A spark added to one of the bullets is drawn by the same call.
    batch->getChildren()[3]->addChild(Sprite::createWithSpriteFrameName("Bullet01_01.png"));

    drawFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1);
    // 500 bullets and the spark make 501 quads of two triangles each.
    EXPECT_EQ(renderer.getTrianglesLastFrame(), 1002);
    ASSERT_EQ(renderer.getLastFrameDrawCalls().size(), 1u);
    EXPECT_EQ(renderer.getLastFrameDrawCalls()[0].vertices.size(), 501u * 4);
}

TEST_F(SpriteBatchNodeTest, AlternatingTexturesNeedACallPerChange) {
    Node* layer = Node::create();
    scene->addChild(layer);
    for (int i = 0; i < 6; ++i) {
        layer->addChild(
            Sprite::createWithSpriteFrameName(i % 2 ? "Item0101.png" : "Bullet01_01.png"));
    }
    drawFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 6);

    // Grouped by texture, the same sprites need two calls.
    SpriteFrame* item = SpriteFrameCache::getInstance().getSpriteFrameByName("Item0101.png");
    // A copy, since reorderChild may rearrange the layer's own list while the loop runs.
    const std::vector<Node*> sprites = layer->getChildren();
    for (Node* child : sprites) {
        // Bullets go to order 0 and items to 1, so the three of each kind are drawn in a row. The
        // cast holds because the layer was given nothing but sprites.
        layer->reorderChild(child, static_cast<Sprite*>(child)->isFrameDisplayed(item) ? 1 : 0);
    }
    drawFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 2);
}

TEST_F(SpriteBatchNodeTest, ForeignSpriteIsLoggedAndDrawnWithItsOwnTexture) {
    SpriteBatchNode* batch = SpriteBatchNode::create("bullet/Bullet.png");
    scene->addChild(batch);
    batch->addChild(Sprite::createWithSpriteFrameName("Bullet01_01.png"));
    LogCapture log;
    Sprite* item = Sprite::createWithSpriteFrameName("Item0101.png");
    batch->addChild(item);
    EXPECT_TRUE(log.contains("Item.png"));
    batch->addChild(Sprite::createWithSpriteFrameName("Bullet01_02.png"));

    drawFrame();
    const auto& calls = renderer.getLastFrameDrawCalls();
    // The second bullet cannot join the first one's call: the item was added between them and must
    // be drawn between them, which gives bullet, item, bullet.
    ASSERT_EQ(calls.size(), 3u);
    const NullRenderer::TextureInfo* middle = renderer.findTexture(calls[1].texture);
    ASSERT_NE(middle, nullptr);
    // The item picture is 16 px wide and the bullet picture 32, so the width tells which texture
    // the middle call used.
    EXPECT_EQ(middle->width, 16);
    EXPECT_EQ(calls[0].texture, calls[2].texture);
    EXPECT_NE(calls[0].texture, calls[1].texture);
}

TEST_F(SpriteBatchNodeTest, MissingPictureGivesABatchThatStillDrawsItsChildren) {
    // Set up before create, which logs the missing file by name.
    LogCapture log;
    SpriteBatchNode* batch = SpriteBatchNode::create("bullet/Missing.png", 29);
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(log.contains("bullet/Missing.png"));
    EXPECT_EQ(batch->getTexture(), nullptr);
    scene->addChild(batch);
    batch->addChild(Sprite::createWithSpriteFrameName("Bullet01_01.png"));
    drawFrame();
    // The child brings the texture of its own frame, so it is drawn although the batch has none.
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1);
}

} // namespace
