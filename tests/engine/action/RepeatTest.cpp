/*
 * Checks how Repeat and RepeatForever join passes of an inner action on a node driven tick by
 * tick. Most tests hand the action to runAction, advance time with frames, whose default tick is
 * 1/60 s, and then read position, opacity, call counts and the number of running actions. A tick
 * that outlasts a pass must feed its remainder to the next one, so the expected values follow from
 * total elapsed time.
 */
#include "engine/action/Repeat.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;
using engine::test::ActionFixture;

namespace {

using RepeatTest = ActionFixture;

TEST_F(RepeatTest, PassesFollowEachOtherWithoutLosingTime) {
    Node* node = addNode({0, 0});
    Repeat* repeat = Repeat::create(MoveBy::create(0.25, {10, 0}), 3);
    EXPECT_DOUBLE_EQ(repeat->getDuration(), 0.75);
    node->runAction(repeat);
    frames(3, 0.1);
    // 0.3 s: one pass and a fifth of the next.
    EXPECT_NEAR(node->getPositionX(), 12, 1e-3);
    // Four more ticks make 0.7 s, just short of 0.75, so the repeat still runs; the fifth reaches
    // 0.8 s and ends it at exactly 30.
    frames(4, 0.1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1, 0.1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 30);
}

struct CountCase {
    unsigned times;
    int expectedCalls;
};

class RepeatCountTest : public ActionFixture, public ::testing::WithParamInterface<CountCase> {};

// Zero times is a valid count: no call is made, yet the action still finishes on the first tick.
TEST_P(RepeatCountTest, InstantActionRepeatsAllItsTimesOnTheFirstTick) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), GetParam().times));
    frames(1);
    EXPECT_EQ(calls, GetParam().expectedCalls);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Two more ticks show that a finished repeat makes no further calls.
    frames(2);
    EXPECT_EQ(calls, GetParam().expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Times, RepeatCountTest,
                         ::testing::Values(CountCase{0, 0}, CountCase{1, 1}, CountCase{4, 4}));

TEST_F(RepeatTest, NinePausedRepeatsOfACallMakeTenCallsOverPointNineSeconds) {
    // A bomb volley: a call, then nine times [wait 0.1 s, call].
    Node* node = addNode();
    std::vector<int> callFrames;
    int frame = 0;
    // The lambda captures frame by reference, and the loop below counts with that same variable,
    // so each call stores the tick it happened on.
    auto fire = [&] { callFrames.push_back(frame); };
    node->runAction(Sequence::create(
        CallFunc::create(fire),
        Repeat::create(Sequence::create(DelayTime::create(0.1), CallFunc::create(fire)), 9)));
    // A wait of 0.1 s is 6 ticks, so the ninth ends on tick 54; running on to 70 would expose a
    // tenth.
    for (frame = 1; frame <= 70; ++frame) {
        frames(1);
    }
    // The first call leaves the whole first tick to the first wait.
    EXPECT_EQ(callFrames, (std::vector<int>{1, 6, 12, 18, 24, 30, 36, 42, 48, 54}));
}

// A pass without duration uses up no time, so carrying the remainder on would start passes without
// end. One pass per tick gives 10 calls and x 10 after 10 ticks.
TEST_F(RepeatTest, ForeverRunsAZeroTimePassOncePerTick) {
    Node* node = addNode({0, 0});
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    node->runAction(RepeatForever::create(MoveBy::create(0, {1, 0})));
    frames(10);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(RepeatTest, ForeverCarriesTheRestOfATickIntoTheNextPass) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; }))));
    frames(600);
    EXPECT_EQ(calls, 100);
    // 600 ticks made 10 s, or 100 whole passes. This single tick of 0.35 s holds three more and
    // leaves 0.05 s, which the next tick completes to a fourth.
    frames(1, 0.35);
    EXPECT_EQ(calls, 103);
    frames(1, 0.05);
    EXPECT_EQ(calls, 104);
}

TEST_F(RepeatTest, BulletBlinkLoopsItsOpacityForever) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(
        FadeTo::create(0.1, 150), DelayTime::create(0.1), FadeTo::create(0.1, 255))));
    // A pass lasts 18 ticks: 150 is reached at 6, held until 12, and 255 is back at 18. Frame 606
    // is 33 passes (594) plus 12, the end of the wait.
    const std::pair<int, int> expected[] = {{6, 150},  {12, 150}, {18, 255}, {24, 150},
                                            {30, 150}, {36, 255}, {606, 150}};
    int frame = 0;
    for (auto [atFrame, opacity] : expected) {
        frames(atFrame - frame);
        frame = atFrame;
        EXPECT_EQ(node->getOpacity(), opacity) << "frame " << atFrame;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatTest, ForeverStopsOnlyWhenStopped) {
    Node* node = addNode({0, 0});
    Action* patrol = node->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2.0, {50, 0}), MoveTo::create(2.0, {-50, 0}))));
    // After the first pass each starts from -50. Ten seconds are two passes of 4 s plus the first
    // move of the third, so the node stands at 50; one second later it is halfway back, at 0.
    frames(60 * 10);
    EXPECT_EQ(node->getPositionX(), 50);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    node->stopAction(patrol);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, MissingActionGivesNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_TRUE(log.contains("no action to repeat"));
}

} // namespace
