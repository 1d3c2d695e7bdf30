/*
 * Checks that Spawn runs its parts side by side, lasts as long as the longest one and hands on the
 * time that part left over. The tests advance a node with frames and read its position, scale,
 * rotation and running actions, with Sequence used to show where the leftover time goes.
 */
#include "engine/action/Spawn.h"

#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;
using engine::test::ActionFixture;

namespace {

using SpawnTest = ActionFixture;

TEST_F(SpawnTest, RunsItsPartsTogetherForAsLongAsTheLongest) {
    Node* node = addNode({0, 0});
    Spawn* spawn = Spawn::create(MoveTo::create(0.5, {100, 0}), RotateTo::create(1.0, 90),
                                 ScaleTo::create(0.25, 3));
    EXPECT_DOUBLE_EQ(spawn->getDuration(), 1.0);
    node->runAction(spawn);

    // 15 ticks are 0.25 s: the scaling is complete, the move is half done at 50 and the turn a
    // quarter done at 22.5.
    frames(15);
    EXPECT_EQ(node->getScale(), 3);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getRotation(), 22.5, 1e-3);
    frames(15);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 0}));
    // A finished part no longer holds its value: others may change it meanwhile.
    node->setPositionX(7);
    // This makes 59 ticks, one short of the longest part's 1.0 s, so the spawn still counts as
    // running.
    frames(29);
    EXPECT_EQ(node->getPositionX(), 7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, HandsWhatItsLongestPartLeftOfTheTickToTheNextAction) {
    Node* node = addNode({0, 0});
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.25, {100, 0}), MoveBy::create(0.15, {0, 100})),
        MoveBy::create(0.25, {-100, 0})));
    frames(3, 0.1);
    // 0.3 s: the spawn ended at 0.25, the last move has had 0.05.
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
    EXPECT_EQ(node->getPositionY(), 100);
    // The whole sequence lasts 0.25 + 0.25 s, so 0.5 s takes x back to 0.
    frames(2, 0.1);
    EXPECT_EQ(node->getPosition(), (Vec2{0, 100}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, InstantPartsActOnTheFirstTick) {
    Node* node = addNode();
    int calls = 0;
    // Neither part has a duration, so the spawn ends on the tick that starts it, after each part
    // has acted once.
    node->runAction(Spawn::create(CallFunc::create([&] { ++calls; }), MoveBy::create(0, {5, 0})));
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(3);
    EXPECT_EQ(calls, 1);
}

} // namespace
