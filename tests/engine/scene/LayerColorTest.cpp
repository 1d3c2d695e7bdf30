/*
 * Checks that LayerColor draws one quad without a texture, made from its content size, colour and
 * opacity, and draws nothing when transparent. The fixture's drawOnce visits a node tree for one
 * recorded frame and hands its single draw call to the test.
 */
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LayerColorTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance().reset(); }

    // The result belongs to the renderer's last frame, so read it before drawing another. root has
    // to draw something, because front() needs a list that is not empty.
    const NullRenderer::DrawCall& drawOnce(Node& root) {
        renderer.setRecording(true);
        renderer.beginFrame(Color4B{});
        root.visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        renderer.endFrame();
        EXPECT_EQ(renderer.getLastFrameDrawCalls().size(), 1u);
        return renderer.getLastFrameDrawCalls().front();
    }

    NullRenderer renderer;
};

TEST_F(LayerColorTest, FillsTheDesignAreaWithAnUntexturedQuadOfItsColour) {
    RefPtr<LayerColor> white = LayerColor::create(Color4B{255, 255, 255, 255}, 1280, 720);
    EXPECT_EQ(white->getContentSize(), Size(1280, 720));
    EXPECT_EQ(white->getColor(), Color3B::white());
    EXPECT_EQ(white->getOpacity(), 255);

    const NullRenderer::DrawCall& call = drawOnce(*white);
    EXPECT_EQ(call.texture, 0u);
    EXPECT_EQ(call.blend, BlendMode::Alpha);
    ASSERT_EQ(call.vertices.size(), 4u);
    EXPECT_EQ(call.vertices[0].position, Vec2(0, 0));
    EXPECT_EQ(call.vertices[3].position, Vec2(1280, 720));
    EXPECT_EQ(call.vertices[1].color, (Color4B{255, 255, 255, 255}));
    // Two triangles of three indices share the four corners.
    EXPECT_EQ(call.indices.size(), 6u);
}

TEST_F(LayerColorTest, SizeColourAndFadesReachTheQuad) {
    RefPtr<Node> parent = Node::create();
    parent->setOpacity(128);
    // Created without a size, the layer takes the Director's window size.
    LayerColor* shade = LayerColor::create(Color4B{0, 0, 0, 200});
    EXPECT_EQ(shade->getContentSize(), Director::getInstance().getWinSize());
    parent->addChild(shade);
    shade->changeWidthAndHeight(300, 100);
    shade->setPosition(10, 20);
    shade->setColor(Color3B{20, 40, 60});

    const NullRenderer::DrawCall& call = drawOnce(*parent);
    EXPECT_EQ(call.vertices[0].position, Vec2(10, 20));
    EXPECT_EQ(call.vertices[3].position, Vec2(310, 120));
    // Opacity multiplies down the tree: 200 * 128 / 255 is 100.4, which becomes 100. setColor
    // changed the red, green and blue but left the layer's own 200 alone.
    EXPECT_EQ(call.vertices[2].color, (Color4B{20, 40, 60, 100}));

    shade->changeWidth(50);
    shade->changeHeight(60);
    EXPECT_EQ(shade->getContentSize(), Size(50, 60));
}

TEST_F(LayerColorTest, TransparentLayerDrawsNothing) {
    RefPtr<LayerColor> clear = LayerColor::create();
    renderer.beginFrame(Color4B{});
    clear->visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
    renderer.endFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 0);
}

} // namespace
