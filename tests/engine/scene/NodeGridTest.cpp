/*
 * Checks how a grid changes the drawing of the node it is set on: the node's subtree goes into a
 * texture the size of its content, then that texture is drawn at the node's place as a mesh whose
 * vertices are moved by the grid's offsets. drawFrame visits the tree with a recording renderer,
 * and the tests read back the draw calls and target passes of the last frame, so vertices, texture
 * ids and order can be compared with numbers worked out by hand. A grid gives its texture back
 * when it dies, so the renderer has to outlive nodes and grids.
 */
#include "engine/scene/NodeGrid.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullRenderer.h"
#include "tests/engine/scene/QuadNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::test::QuadNode;

namespace {

// The neutral parent colour: under it a node shows its own colour and opacity unchanged.
constexpr Color4B kWhite{255, 255, 255, 255};

// A node under a plain root, drawn by a recording null renderer.
class NodeGridTest : public ::testing::Test {
protected:
    void SetUp() override { renderer.setRecording(true); }
    // Drops the pool's hold on nodes and grids while the renderer is still there to take their
    // textures back.
    void TearDown() override { AutoreleasePool::getInstance().clear(); }

    // Calls and passes are those of the latest finished frame. The next frame replaces them, so a
    // test that compares two frames has to copy what it needs first.
    void drawFrame() {
        renderer.beginFrame(Color4B{});
        root->visit(renderer, AffineTransform::identity(), kWhite);
        renderer.endFrame();
    }
    const std::vector<NullRenderer::DrawCall>& calls() const {
        return renderer.getLastFrameDrawCalls();
    }
    const std::vector<NullRenderer::TargetPass>& passes() const {
        return renderer.getLastFrameTargetPasses();
    }
    // Keeps the vertex order of the call; for a plain quad that is lower left, lower right, upper
    // left, upper right.
    static std::vector<Vec2> positions(const NullRenderer::DrawCall& call) {
        std::vector<Vec2> out;
        for (const Vertex& v : call.vertices) {
            out.push_back(v.position);
        }
        return out;
    }

    // Declared before root so that it is destroyed after it: members go in reverse order, and the
    // tree may still hold grids with live targets.
    NullRenderer renderer;
    RefPtr<Node> root = Node::create();
};

// There is one vertex more than cells along each side, so 3 x 2 cells have 4 * 3 = 12 offsets. A
// side of zero, below zero or above kMaxCellsPerSide gives null and a log line.
TEST_F(NodeGridTest, KeepsAnOffsetPerVertexAllAtRestAtFirst) {
    struct Case {
        GridSize size;
        bool made;
    };
    const Case cases[] = {{{1, 1}, true},   {{3, 2}, true},
                          {{1, 7}, true},   {{0, 1}, false},
                          {{2, -1}, false}, {{NodeGrid::kMaxCellsPerSide + 1, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height);
        LogCapture log;
        RefPtr<NodeGrid> grid = NodeGrid::create(c.size);
        // An ASSERT, because a null grid where one was expected would be followed further down.
        ASSERT_EQ(grid != nullptr, c.made);
        if (!c.made) {
            EXPECT_TRUE(log.contains("NodeGrid")) << "a grid that cannot be says so";
            continue;
        }
        EXPECT_EQ(grid->getGridSize(), c.size);
        const int vertices = (c.size.width + 1) * (c.size.height + 1);
        EXPECT_EQ(grid->getVertexCount(), vertices);
        EXPECT_EQ(grid->getOffsets().size(), static_cast<std::size_t>(vertices));
        EXPECT_TRUE(grid->isAtRest());

        // The last vertex, the upper-right corner, is the last offset.
        grid->setOffset(c.size.width, c.size.height, Vec3{1, -2, 3});
        // Counted row by row, vertex (3, 2) of a 3 x 2 grid is index 2 * 4 + 3 = 11, the last of
        // 12.
        EXPECT_EQ(grid->getOffsets().back(), (Vec3{1, -2, 3}));
        EXPECT_EQ(grid->getOffset(c.size.width, c.size.height), (Vec3{1, -2, 3}));
        EXPECT_FALSE(grid->isAtRest());
        // Outside the grid: ignored, and reads as rest.
        grid->setOffset(c.size.width + 1, 0, Vec3{9, 9, 9});
        grid->setOffset(-1, 0, Vec3{9, 9, 9});
        grid->setOffset(0, c.size.height + 1, Vec3{9, 9, 9});
        EXPECT_EQ(grid->getOffset(c.size.width + 1, 0), Vec3{});
        // Without a range check, x = 4 in a 3 x 2 grid would land on index 4, which is vertex (0,
        // 1) of the next row. Counting the offsets at rest catches such a stray write: the last
        // vertex alone may differ.
        EXPECT_EQ(std::count(grid->getOffsets().begin(), grid->getOffsets().end(), Vec3{}),
                  vertices - 1);
        grid->reset();
        EXPECT_TRUE(grid->isAtRest());
    }
}

// A node at (300, 200) with one child drawn before it and one after. Four calls are expected:
// three quads into the target, then the picture on the screen.
TEST_F(NodeGridTest, DrawsItsSubtreeIntoATargetThenThePictureWithTheCornersMoved) {
    QuadNode* shaken = QuadNode::create(100, {300, 200}, {200, 100});
    shaken->setColor(Color3B{255, 128, 0});
    shaken->setOpacity(200);
    QuadNode* below = QuadNode::create(101, {10, 20}, {30, 40});
    QuadNode* above = QuadNode::create(102, {50, 60}, {10, 10});
    above->setColor(Color3B{0, 255, 0});
    shaken->addChild(below, -1);
    shaken->addChild(above, 1);
    root->addChild(shaken);

    RefPtr<NodeGrid> grid = NodeGrid::create({1, 1});
    grid->setOffset(0, 0, {-3, 2, 0});
    grid->setOffset(1, 0, {5, -5, 0});
    grid->setOffset(0, 1, {0, 1, 0});
    grid->setOffset(1, 1, {4, 4, 9}); // depth is not drawn
    shaken->setGrid(grid.get());
    EXPECT_EQ(shaken->getGrid(), grid.get());
    drawFrame();

    ASSERT_EQ(passes().size(), 1u);
    const NullRenderer::TargetPass& pass = passes()[0];
    EXPECT_TRUE(pass.ended);
    // What the subtree leaves uncovered has to stay see-through when the picture is laid over the
    // screen.
    EXPECT_EQ(pass.clear, (Color4B{0, 0, 0, 0})) << "the picture starts transparent";
    const NullRenderer::TextureInfo* target = renderer.findTexture(pass.target);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->renderTarget);
    EXPECT_EQ(target->width, 200) << "the size of the node's content";
    EXPECT_EQ(target->height, 100);

    // Into the target: the subtree in its usual order, in the node's own space, at full colour
    // (a child keeps its own colour only).
    ASSERT_EQ(calls().size(), 4u);
    // The pass holds calls 0, 1 and 2: endCall is one past the last of them, and call 3 is the
    // picture.
    EXPECT_EQ(pass.firstCall, 0u);
    EXPECT_EQ(pass.endCall, 3u);
    struct Inside {
        TextureId texture;
        std::vector<Vec2> corners;
        Color4B color;
    };
    // The node's place (300, 200) is missing here because it is applied to the picture later. So
    // are its colour and opacity: applied at both stages, an opacity of 200 would come out as 200
    // * 200 / 255, about 157.
    const Inside inside[] = {
        {101, {{10, 20}, {40, 20}, {10, 60}, {40, 60}}, kWhite},
        {100, {{0, 0}, {200, 0}, {0, 100}, {200, 100}}, kWhite},
        {102, {{50, 60}, {60, 60}, {50, 70}, {60, 70}}, Color4B{0, 255, 0, 255}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls()[i].target, pass.target);
        EXPECT_EQ(calls()[i].texture, inside[i].texture);
        EXPECT_EQ(positions(calls()[i]), inside[i].corners);
        EXPECT_EQ(calls()[i].vertices[0].color, inside[i].color);
    }

    // Then on the screen: the picture at the node's place, corners moved, the whole texture,
    // tinted with the node's displayed colour and opacity.
    const NullRenderer::DrawCall& picture = calls()[3];
    // Target 0 is the screen.
    EXPECT_EQ(picture.target, 0u);
    EXPECT_EQ(picture.texture, pass.target);
    // The resting corners are (300, 200), (500, 200), (300, 300) and (500, 300). With its offset
    // the second becomes (500 + 5, 200 - 5) = (505, 195).
    EXPECT_EQ(positions(picture),
              (std::vector<Vec2>{{297, 202}, {505, 195}, {300, 301}, {504, 304}}));
    // The second texture coordinate runs against y: 1 at the bottom vertices and 0 at the top
    // ones. Swapped, the picture would stand on its head.
    const Vec2 texCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(picture.vertices[i].texCoord, texCoords[i]) << i;
        EXPECT_EQ(picture.vertices[i].color, (Color4B{255, 128, 0, 200})) << i;
    }
    // The two triangles share the diagonal from lower right to upper left and run the same way
    // round.
    EXPECT_EQ(picture.indices, (std::vector<int>{0, 1, 2, 2, 1, 3}));
}

// Offsets are in the node's own space, so they are scaled and turned with it. In the scaled case
// vertex (1, 0) moves by 0.5 to x = 100.5 and lands at 640 + 2 * 50.5 = 741, a whole pixel past
// its resting place 740.
TEST_F(NodeGridTest, CellsSpanTheContentAndFollowTheNodesTransform) {
    struct Case {
        const char* what;
        GridSize size;
        Vec2 anchor;
        float scale;
        float rotation;
        // Node space (content 100 x 50) to world space, written out.
        std::function<Vec2(Vec2)> toWorld;
    };
    // The anchor is the point of the content that stands at (640, 360) and about which it scales
    // and turns: (50, 25) for the halves, the lower-left corner for zeros. In the turned case
    // (100, 0) goes to (640, 260).
    const Case cases[] = {
        {"2 x 3 in place",
         {2, 3},
         {0, 0},
         1,
         0,
         [](Vec2 p) {
             return p + Vec2{640, 360};
         }},
        {"1 x 1 scaled about its centre",
         {1, 1},
         {0.5f, 0.5f},
         2,
         0,
         [](Vec2 p) {
             return Vec2{640 + 2 * (p.x - 50), 360 + 2 * (p.y - 25)};
         }},
        {"4 x 1 turned a quarter clockwise",
         {4, 1},
         {0, 0},
         1,
         90,
         [](Vec2 p) {
             return Vec2{640 + p.y, 360 - p.x};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nodes of earlier cases would add their own calls to this frame.
        root->removeAllChildren();
        QuadNode* node = QuadNode::create(100, {640, 360}, {100, 50});
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        root->addChild(node);
        RefPtr<NodeGrid> grid = NodeGrid::create(c.size);
        // Each vertex moved by its own amount, so a vertex drawn in another's place shows.
        for (int y = 0; y <= c.size.height; ++y) {
            for (int x = 0; x <= c.size.width; ++x) {
                grid->setOffset(x, y, Vec3{0.5f * x, -0.25f * y, 0});
            }
        }
        node->setGrid(grid.get());
        drawFrame();

        // Call 0 is the node's own quad on its way into the target, call 1 the picture.
        ASSERT_EQ(calls().size(), 2u);
        const NullRenderer::DrawCall& picture = calls()[1];
        const int across = c.size.width + 1;
        ASSERT_EQ(picture.vertices.size(), static_cast<std::size_t>(across * (c.size.height + 1)));
        for (int y = 0; y <= c.size.height; ++y) {
            for (int x = 0; x <= c.size.width; ++x) {
                const float fx = static_cast<float>(x) / c.size.width;
                const float fy = static_cast<float>(y) / c.size.height;
                // With 2 x 3 cells, vertex (1, 2) is index 2 * 3 + 1 = 7. It rests at (50, 33.33),
                // is moved to (50.5, 32.83) and shows at (690.5, 392.83).
                const Vertex& v = picture.vertices[static_cast<std::size_t>(y * across + x)];
                const Vec2 expected = c.toWorld({fx * 100 + 0.5f * x, fy * 50 - 0.25f * y});
                EXPECT_NEAR(v.position.x, expected.x, 1e-3) << x << "," << y;
                EXPECT_NEAR(v.position.y, expected.y, 1e-3) << x << "," << y;
                // Texture coordinates stay at the resting fractions while the positions move, and
                // that is what bends the picture.
                EXPECT_FLOAT_EQ(v.texCoord.x, fx);
                EXPECT_FLOAT_EQ(v.texCoord.y, 1 - fy);
            }
        }
        // Two triangles a cell, each cell from its own four corners.
        const auto& idx = picture.indices;
        ASSERT_EQ(idx.size(), static_cast<std::size_t>(6 * c.size.width * c.size.height));
        std::size_t k = 0;
        for (int y = 0; y < c.size.height; ++y) {
            for (int x = 0; x < c.size.width; ++x, k += 6) {
                // Cell (1, 1) of the 2 x 3 grid has bl = 4, br = 5, tl = 7 and tr = 8, so its
                // indices are 4, 5, 7, 7, 5, 8.
                const int bl = y * across + x, br = bl + 1, tl = bl + across, tr = tl + 1;
                EXPECT_EQ(std::vector<int>(idx.begin() + k, idx.begin() + k + 6),
                          (std::vector<int>{bl, br, tl, tl, br, tr}))
                    << "cell " << x << "," << y;
            }
        }
    }
}

TEST_F(NodeGridTest, DetachingTheGridRestoresPlainDrawingAndFreesTheTarget) {
    QuadNode* node = QuadNode::create(100, {300, 200}, {200, 100});
    node->setOpacity(128);
    node->addChild(QuadNode::create(101, {10, 10}, {20, 20}));
    root->addChild(node);
    // Later counts are compared with this one, so textures alive for other reasons do not matter.
    const std::size_t texturesBefore = renderer.getLiveTextureCount();

    drawFrame();
    // A copy, because calls() refers to the renderer's own record and two more frames follow.
    const std::vector<NullRenderer::DrawCall> plain = calls();
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_TRUE(passes().empty());

    node->setGrid(NodeGrid::create({1, 1}));
    drawFrame();
    ASSERT_EQ(passes().size(), 1u);
    EXPECT_EQ(renderer.getLiveTextureCount(), texturesBefore + 1);

    node->setGrid(nullptr);
    EXPECT_EQ(node->getGrid(), nullptr);
    // The nodes live on, held by the tree. The grid was held by the node and the pool alone, so it
    // dies here.
    AutoreleasePool::getInstance().clear(); // the pool's hold on the grid
    EXPECT_EQ(renderer.getLiveTextureCount(), texturesBefore) << "the target went with the grid";
    drawFrame();
    EXPECT_TRUE(passes().empty());
    ASSERT_EQ(calls().size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls()[i].texture, plain[i].texture);
        EXPECT_EQ(calls()[i].target, 0u);
        EXPECT_EQ(positions(calls()[i]), positions(plain[i]));
        EXPECT_EQ(calls()[i].vertices[0].color, plain[i].vertices[0].color);
    }
}

// A target lasts until the device loses it or its size no longer fits. The texture id tells
// whether a frame used the same one.
TEST_F(NodeGridTest, TheTargetIsKeptAndMadeAgainAfterADeviceResetOrANewContentSize) {
    QuadNode* node = QuadNode::create(100, {0, 0}, {200, 100});
    root->addChild(node);
    node->setGrid(NodeGrid::create({1, 1}));

    drawFrame();
    ASSERT_EQ(passes().size(), 1u);
    const TextureId first = passes()[0].target;
    const std::size_t live = renderer.getLiveTextureCount();
    drawFrame();
    ASSERT_EQ(passes().size(), 1u);
    EXPECT_EQ(passes()[0].target, first) << "one target, frame after frame";
    EXPECT_EQ(renderer.getLiveTextureCount(), live);

    // After the reset the old id no longer stands for a usable texture, so the grid has to make
    // another before the subtree is drawn.
    renderer.simulateDeviceReset();
    drawFrame();
    ASSERT_EQ(passes().size(), 1u);
    const TextureId afterReset = passes()[0].target;
    EXPECT_NE(afterReset, first);
    EXPECT_NE(renderer.findTexture(afterReset), nullptr);
    EXPECT_EQ(calls().back().texture, afterReset) << "the picture is drawn from the new target";

    // Kept at 200 x 100, the target would no longer match the area it is stretched over.
    node->setContentSize({300, 50});
    drawFrame();
    ASSERT_EQ(passes().size(), 1u);
    const TextureId resized = passes()[0].target;
    EXPECT_NE(resized, afterReset);
    EXPECT_EQ(renderer.findTexture(afterReset), nullptr) << "the old one is freed";
    ASSERT_NE(renderer.findTexture(resized), nullptr);
    EXPECT_EQ(renderer.findTexture(resized)->width, 300);
    EXPECT_EQ(renderer.findTexture(resized)->height, 50);
    // No offset was set, so the mesh is the content rectangle itself.
    EXPECT_EQ(positions(calls().back()), (std::vector<Vec2>{{0, 0}, {300, 0}, {0, 50}, {300, 50}}));
}

// With no size there can be no target, so the child is drawn as if there were no grid. Its
// lower-left corner stands at (40 + 1, 30 + 2) = (41, 32).
TEST_F(NodeGridTest, ANodeWithoutContentIsDrawnPlainlyAndSaysSoOnce) {
    Node* holder = Node::create(); // no content size: nothing to make a picture of
    holder->setPosition({40, 30});
    holder->addChild(QuadNode::create(101, {1, 2}, {10, 10}));
    root->addChild(holder);
    holder->setGrid(NodeGrid::create({1, 1}));

    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        drawFrame();
        EXPECT_TRUE(passes().empty());
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(positions(calls()[0]),
                  (std::vector<Vec2>{{41, 32}, {51, 32}, {41, 42}, {51, 42}}));
    }
    // Three frames but one message: repeated in each frame it would flood the log.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) {
                                return line.find("NodeGrid") != std::string::npos;
                            }),
              1);
}

// The inner pass opens while the outer one is still open, and once it ends drawing has to go back
// to the outer target, not to the screen.
TEST_F(NodeGridTest, GridsNestAndAHiddenNodeDrawsNothingAtAll) {
    QuadNode* outer = QuadNode::create(100, {100, 100}, {400, 300});
    QuadNode* inner = QuadNode::create(101, {50, 50}, {100, 100});
    inner->addChild(QuadNode::create(102, {0, 0}, {10, 10}));
    outer->addChild(inner);
    root->addChild(outer);
    outer->setGrid(NodeGrid::create({1, 1}));
    inner->setGrid(NodeGrid::create({2, 2}));
    drawFrame();

    // outer's pass holds inner's pass and inner's picture.
    ASSERT_EQ(passes().size(), 2u);
    // Passes are listed in the order they began, so the outer one comes first although it ends
    // last.
    const auto& outerPass = passes()[0];
    const auto& innerPass = passes()[1];
    std::vector<std::pair<TextureId, TextureId>> order; // (drawn from, drawn into)
    for (const auto& call : calls()) {
        order.emplace_back(call.texture, call.target);
    }
    // The quads of inner and its child go into the inner target, and the fourth entry then carries
    // that picture into the outer one. Just the last call reaches the screen.
    EXPECT_EQ(order,
              (std::vector<std::pair<TextureId, TextureId>>{{100, outerPass.target},
                                                            {101, innerPass.target},
                                                            {102, innerPass.target},
                                                            {innerPass.target, outerPass.target},
                                                            {outerPass.target, 0}}));
    // inner's picture sits at inner's place in outer's space; its 3 x 3 vertices span 100 x 100.
    EXPECT_EQ(calls()[3].vertices.front().position, (Vec2{50, 50}));
    EXPECT_EQ(calls()[3].vertices.back().position, (Vec2{150, 150}));

    // Hiding must skip the passes as well as the quads, or targets would be filled for a picture
    // nobody sees.
    outer->setVisible(false);
    drawFrame();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(passes().empty());
}

} // namespace
