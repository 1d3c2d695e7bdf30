/*
 * Checks that ShakyGrid attaches a NodeGrid to its target, gives the grid's vertices new random
 * offsets each step and leaves the grid at rest when it ends or is stopped. Action tests read the
 * offsets straight from the grid, while the last fixture renders through a recording renderer and
 * looks at the vertices actually drawn. The grid outlives the shake: detaching it is left to the
 * owner, which the battle-style test does from a scheduled update. Seeded shakes must be
 * repeatable and must not draw from the lrand48 stream.
 */
#include "engine/action/ShakyGrid.h"

#include "engine/render/NullRenderer.h"
#include "engine/scene/NodeGrid.h"
#include "tests/engine/action/ActionFixture.h"
#include "tests/engine/scene/QuadNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace engine;
using engine::test::ActionFixture;

namespace {

constexpr double kShake = 0.5; // the super bomb's: 30 steps of 1/60 s

class ShakyGridTest : public ActionFixture {
protected:
    // A full-screen node, as the battle layer is.
    Node* addLayer() {
        Node* node = addNode();
        node->setContentSize({1280, 720});
        return node;
    }
};

struct ShakeCase {
    GridSize size;
    int range;
    bool shakeZ;
};

TEST_F(ShakyGridTest, MovesEveryVertexWithinTheRangeEachStepAndRestsWhenDone) {
    // A range of 0 is the edge case in which the action runs its full time but no vertex moves.
    const ShakeCase cases[] = {{{1, 1}, 5, false}, {{3, 2}, 2, true}, {{2, 2}, 0, true}};
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.size.width << " x " << c.size.height << " range " << c.range
                     << (c.shakeZ ? " with" : " without") << " depth");
        Node* layer = addLayer();
        layer->runAction(ShakyGrid::create(kShake, c.size, c.range, c.shakeZ));
        NodeGrid* grid = layer->getGrid();
        ASSERT_NE(grid, nullptr) << "attached when the shake starts";
        EXPECT_EQ(grid->getGridSize(), c.size);
        // Starting the shake attaches the grid but moves nothing until the first tick.
        EXPECT_TRUE(grid->isAtRest());

        // Starting both extremes at 0 is sound because the range lies around 0, and it is also the
        // expected result when the range is 0.
        float lowest[3] = {0, 0, 0};
        float highest[3] = {0, 0, 0};
        std::vector<Vec3> previous = grid->getOffsets();
        // Only steps 1 to 29 are shaken; the 30th is the end state and is checked after the loop.
        for (int step = 1; step < 30; ++step) {
            frames(1);
            ASSERT_EQ(layer->getGrid(), grid) << "step " << step;
            for (const Vec3& o : grid->getOffsets()) {
                const float axes[3] = {o.x, o.y, o.z};
                for (int a = 0; a < 3; ++a) {
                    ASSERT_LE(std::fabs(axes[a]), static_cast<float>(c.range)) << "step " << step;
                    // A value equal to its own rounding has no fraction.
                    ASSERT_EQ(axes[a], std::round(axes[a])) << "whole design units";
                    lowest[a] = std::min(lowest[a], axes[a]);
                    highest[a] = std::max(highest[a], axes[a]);
                }
                if (!c.shakeZ) {
                    ASSERT_EQ(o.z, 0.0f) << "no depth shake";
                }
            }
            // With a range of 0 each step repeats the same zero offsets, so a change can be
            // expected only above that.
            if (c.range > 0) {
                EXPECT_NE(grid->getOffsets(), previous) << "fresh offsets at step " << step;
            }
            previous = grid->getOffsets();
        }
        // Over the whole shake both ends of the range come up on every shaken axis.
        const int shakenAxes = c.shakeZ ? 3 : 2;
        // In the 1 x 1 case, 4 vertices over 29 steps give 116 samples per axis, and both -5 and 5
        // must be among them.
        for (int a = 0; a < shakenAxes; ++a) {
            EXPECT_EQ(lowest[a], static_cast<float>(-c.range)) << "axis " << a;
            EXPECT_EQ(highest[a], static_cast<float>(c.range)) << "axis " << a;
        }

        frames(1); // the 30th step ends it
        EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(layer->getGrid(), grid) << "left attached for its owner to detach";
        EXPECT_TRUE(grid->isAtRest());
        frames(3);
        EXPECT_TRUE(grid->isAtRest());
        layer->removeFromParent();
    }
}

TEST_F(ShakyGridTest, ItsLastUpdateLeavesTheEndStateEvenWithoutAStop) {
    // As every interval action: update(1) is the end state, for wrappers that drive it by hand.
    Node* layer = addLayer();
    // The shake is never given to runAction, so the test holds its own reference and makes the
    // start, update and stop calls itself.
    RefPtr<ShakyGrid> shake = ShakyGrid::create(kShake, {1, 1}, 5, true);
    shake->startWithTarget(layer);
    shake->update(0.5);
    ASSERT_FALSE(layer->getGrid()->isAtRest());
    shake->update(1.0);
    EXPECT_TRUE(layer->getGrid()->isAtRest());
    shake->stop();
}

TEST_F(ShakyGridTest, ReusesAnAttachedGridOfItsSizeAndReplacesOneOfAnother) {
    Node* layer = addLayer();
    RefPtr<NodeGrid> sameSize = NodeGrid::create({1, 1});
    // A non-zero offset beforehand makes the later rest check prove that starting a shake clears
    // the old offsets.
    sameSize->setOffset(1, 1, {7, 7, 7});
    layer->setGrid(sameSize.get());
    layer->runAction(ShakyGrid::create(kShake, {1, 1}, 5, false));
    EXPECT_EQ(layer->getGrid(), sameSize.get());
    EXPECT_TRUE(sameSize->isAtRest()) << "a shake starts from rest";
    frames(30);

    // A second bomb while the first one's grid is still attached shakes the same grid.
    layer->runAction(ShakyGrid::create(kShake, {1, 1}, 5, false));
    EXPECT_EQ(layer->getGrid(), sameSize.get());
    frames(30);

    // The test's own reference keeps this grid readable after the layer drops it for one of the
    // right size.
    RefPtr<NodeGrid> otherSize = NodeGrid::create({2, 2});
    layer->setGrid(otherSize.get());
    layer->runAction(ShakyGrid::create(kShake, {1, 1}, 5, false));
    ASSERT_NE(layer->getGrid(), nullptr);
    EXPECT_NE(layer->getGrid(), otherSize.get());
    EXPECT_EQ(layer->getGrid()->getGridSize(), (GridSize{1, 1}));
    // Five ticks of shaking would show in the old grid if the action still wrote to it.
    frames(5);
    EXPECT_TRUE(otherSize->isAtRest()) << "the replaced grid is not shaken";
}

TEST_F(ShakyGridTest, StoppedEarlyItRestsAndAGridTakenAwayIsNotTouched) {
    Node* layer = addLayer();
    Action* shake = layer->runAction(ShakyGrid::create(kShake, {1, 1}, 5, false));
    frames(10);
    NodeGrid* grid = layer->getGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->isAtRest());
    // Stopping early resets the offsets as a normal end does, and also leaves the grid attached.
    layer->stopAction(shake);
    EXPECT_TRUE(grid->isAtRest());
    EXPECT_EQ(layer->getGrid(), grid);

    layer->runAction(ShakyGrid::create(kShake, {1, 1}, 5, false));
    frames(3);
    // Holding a reference lets the offsets be compared after the layer has let the grid go.
    RefPtr<NodeGrid> taken = layer->getGrid();
    const std::vector<Vec3> whenTaken = taken->getOffsets();
    layer->setGrid(nullptr);
    // 27 steps were left, so 30 ticks cover the rest of the shake and its end; neither may write
    // to the removed grid or attach one.
    frames(30);
    EXPECT_EQ(taken->getOffsets(), whenTaken);
    EXPECT_EQ(layer->getGrid(), nullptr) << "the shake does not put it back";
}

TEST_F(ShakyGridTest, TheSameSeedShakesTheSameAndTheGameStreamIsLeftAlone) {
    srand48(42);
    const long gameFirst = lrand48();
    // Seeding again rewinds the stream after its first number was noted. If a shake took even one
    // number from it, the lrand48 at the end would return a later one.
    srand48(42);

    Node* a = addLayer();
    Node* b = addLayer();
    Node* other = addLayer();
    ShakyGrid* shake = ShakyGrid::create(kShake, {2, 1}, 5, true, 1234);
    a->runAction(shake);
    // The clone must carry the seed along, or its offsets would part from those of the original.
    b->runAction(shake->clone());
    other->runAction(ShakyGrid::create(kShake, {2, 1}, 5, true, 1235));
    bool differed = false;
    for (int step = 0; step < 29; ++step) {
        frames(1);
        ASSERT_EQ(a->getGrid()->getOffsets(), b->getGrid()->getOffsets()) << "step " << step;
        // One differing step is enough, since two seeds may agree on some step by chance.
        differed = differed || a->getGrid()->getOffsets() != other->getGrid()->getOffsets();
    }
    EXPECT_TRUE(differed) << "another seed, another shake";
    EXPECT_EQ(lrand48(), gameFirst) << "the shake took no number from the game's stream";

    // Started again, a shake replays from its seed.
    std::vector<std::vector<Vec3>> firstRun;
    Node* again = addLayer();
    ShakyGrid* replayed = ShakyGrid::create(kShake, {1, 1}, 5, false, 9);
    again->runAction(replayed);
    for (int step = 0; step < 5; ++step) {
        frames(1);
        firstRun.push_back(again->getGrid()->getOffsets());
    }
    // The second shake with seed 9 starts on the grid the first left attached, and its five steps
    // must equal the recorded ones.
    again->stopAction(replayed);
    again->runAction(ShakyGrid::create(kShake, {1, 1}, 5, false, 9));
    for (int step = 0; step < 5; ++step) {
        frames(1);
        EXPECT_EQ(again->getGrid()->getOffsets(), firstRun[static_cast<std::size_t>(step)]);
    }
}

// The super bomb as the battle runs it: the shake on the layer, and the layer's own frame
// update detaching the grid once no action runs on it.
class SuperBombShakeTest : public ShakyGridTest {
protected:
    void SetUp() override {
        ShakyGridTest::SetUp();
        renderer.setRecording(true);
        // The Director gets only the address; the fixture owns the renderer.
        Director::getInstance().setRenderer(&renderer);
    }
    void TearDown() override {
        // The renderer is a member and dies with the fixture, so the Director has to let go of it
        // first.
        Director::getInstance().setRenderer(nullptr);
        ShakyGridTest::TearDown();
    }
    NullRenderer renderer;
};

TEST_F(SuperBombShakeTest, ThePictureShakesForHalfASecondThenTheLayerDrawsPlainly) {
    Node* layer = addLayer();
    layer->addChild(test::QuadNode::create(0, {600, 300}, {80, 120})); // a craft
    layer->schedule(
        [layer](float) {
            // The callback runs each frame, so it also checks that a grid is present and detaches
            // it just once.
            if (layer->getNumberOfRunningActions() == 0 && layer->getGrid()) {
                layer->setGrid(nullptr);
            }
        },
        "detachGrid");
    layer->runAction(ShakyGrid::create(kShake, {1, 1}, 5, false));

    // Corner i is compared with vertex i of the picture, so this order has to match the one in
    // which the grid draws its vertices.
    const Vec2 corners[4] = {{0, 0}, {1280, 0}, {0, 720}, {1280, 720}};
    bool moved = false;
    for (int step = 1; step < 30; ++step) {
        frames(1);
        SCOPED_TRACE(step);
        const auto& passes = renderer.getLastFrameTargetPasses();
        ASSERT_EQ(passes.size(), 1u);
        const auto& calls = renderer.getLastFrameDrawCalls();
        // The first call draws the craft into the pass's target; the second draws that target as a
        // texture on a quad whose corners are shaken.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].target, passes[0].target) << "the craft goes into the picture";
        const NullRenderer::DrawCall& picture = calls[1];
        EXPECT_EQ(picture.texture, passes[0].target);
        ASSERT_EQ(picture.vertices.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec2 d = picture.vertices[i].position - corners[i];
            EXPECT_LE(std::fabs(d.x), 5.0f) << "corner " << i;
            EXPECT_LE(std::fabs(d.y), 5.0f) << "corner " << i;
            moved = moved || d != Vec2{};
        }
    }
    EXPECT_TRUE(moved);

    // The detaching callback sees no running action in the very frame of the 30th step, which
    // requires actions to advance before scheduled callbacks.
    frames(1);
    EXPECT_EQ(layer->getGrid(), nullptr) << "detached in the frame the shake ended";
    EXPECT_TRUE(renderer.getLastFrameTargetPasses().empty());
    ASSERT_EQ(renderer.getLastFrameDrawCalls().size(), 1u);
    // Without a grid there is no extra pass: the craft is drawn directly to target 0, at its
    // unshaken position.
    EXPECT_EQ(renderer.getLastFrameDrawCalls()[0].target, 0u);
    EXPECT_EQ(renderer.getLastFrameDrawCalls()[0].vertices[0].position, (Vec2{600, 300}));
}

} // namespace
