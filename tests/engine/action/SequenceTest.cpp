/*
 * Checks that Sequence runs its parts one after another and passes the unused rest of a tick on to
 * the next part, through instant calls, zero-length turns and nested sequences. The tests run a
 * sequence on a node, advance it with frames, and compare the result with what the elapsed time
 * gives. The later ones cover missing parts, driving by update, a sequence that restarts itself
 * from its last call, and one that is stopped from inside a part.
 */
#include "engine/action/Sequence.h"

#include "engine/action/CallFunc.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/base/Log.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;
using engine::test::ActionFixture;

namespace {

using SequenceTest = ActionFixture;

TEST_F(SequenceTest, HandsTheRestOfATickToTheNextPart) {
    Node* node = addNode({0, 0});
    Sequence* sequence =
        Sequence::create(MoveBy::create(0.25, {100, 0}), MoveBy::create(0.25, {0, 100}));
    EXPECT_DOUBLE_EQ(sequence->getDuration(), 0.5);
    node->runAction(sequence);

    frames(3, 0.1);
    // 0.3 s: the first move ended at 0.25 and the second has had 0.05 of its 0.25.
    EXPECT_EQ(node->getPositionX(), 100);
    // 0.05 of 0.25 s is a fifth of the way, so y is 20.
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    frames(1, 0.1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1, 0.1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 100}));
}

TEST_F(SequenceTest, CallAfterAWaitHappensOnTheTickTheWaitIsReached) {
    Node* node = addNode();
    int calledOnFrame = 0;
    int frame = 0;
    node->runAction(
        Sequence::create(DelayTime::create(1.5), CallFunc::create([&] { calledOnFrame = frame; })));
    // Zero stands for not called yet, so frame is raised before the tick and never records 0. The
    // limit of 200 ends the loop if the call doesn't come.
    while (frame < 200 && calledOnFrame == 0) {
        ++frame;
        frames(1);
    }
    EXPECT_EQ(calledOnFrame, 90);
}

TEST_F(SequenceTest, LogoPictureFadesWaitsFadesAndCallsAfterTwoAndAHalfSeconds) {
    Node* node = addNode();
    node->setOpacity(0);
    int calls = 0;
    // In ticks the parts take 30, 90, 30 and 0, so the call is due on tick 150.
    node->runAction(Sequence::create(FadeIn::create(0.5), DelayTime::create(1.5),
                                     FadeOut::create(0.5), CallFunc::create([&] { ++calls; })));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 255);
    frames(90);
    EXPECT_EQ(node->getOpacity(), 255);
    // Tick 149 is 29/30 through the fade out, which leaves about 8 of 255: still visible, and the
    // call not yet made.
    frames(29);
    EXPECT_GT(node->getOpacity(), 0);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ZeroDurationTurnBetweenMovesHappensAsTheFirstMoveEnds) {
    // An enemy path: fly left to x 300, turn at once, dive to the bottom.
    Node* node = addNode({1380, 500});
    node->setRotation(-90);
    node->runAction(Sequence::create(MoveTo::create(1.0, {300, 500}), RotateBy::create(0, 53.6f),
                                     MoveTo::create(1.4, {640, -100})));
    // One tick before the first move ends the turn must not show yet. On tick 60 the move lands
    // and the turn follows in the same tick: -90 + 53.6 = -36.4.
    frames(59);
    EXPECT_EQ(node->getRotation(), -90);
    frames(1);
    EXPECT_EQ(node->getPosition(), (Vec2{300, 500}));
    EXPECT_FLOAT_EQ(node->getRotation(), -36.4f);
    // 1.4 s is 84 ticks, so the dive ends on time only if the turn cost none.
    frames(84);
    EXPECT_EQ(node->getPosition(), (Vec2{640, -100}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, NestedSequencesCarryTheRemainderThrough) {
    Node* node = addNode({0, 0});
    node->runAction(Sequence::create(
        Sequence::create(MoveBy::create(0.15, {10, 0}), MoveBy::create(0.15, {10, 0})),
        Sequence::create(MoveBy::create(0.2, {0, 10}))));
    frames(4, 0.1);
    // 0.4 s: both inner moves of the first part (0.3 s) and half of the last one.
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    // The parts total 0.3 + 0.2 s, so the fifth tick ends the inner and the outer sequence
    // together.
    frames(1, 0.1);
    EXPECT_EQ(node->getPosition(), (Vec2{20, 10}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, EmptyOrMissingPartsFinishAtOnceWithoutFailing) {
    Node* node = addNode();
    LogCapture log;
    MoveTo* missing = nullptr;
    int calls = 0;
    // The null part is skipped with a log line and the call after it is still made; a sequence
    // without parts ends on the first tick.
    node->runAction(Sequence::create(missing, CallFunc::create([&] { ++calls; })));
    node->runAction(Sequence::create());
    EXPECT_TRUE(log.contains("missing action"));
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, UpdateBringsTheSequenceForwardToAProgress) {
    Node* node = addNode({0, 0});
    Sequence* sequence =
        Sequence::create(MoveBy::create(1.0, {100, 0}), MoveBy::create(1.0, {0, 100}));
    // Driven by hand, the sequence needs its target before the first update.
    sequence->startWithTarget(node);
    // 0.75 of 2 s is 1.5 s: the first move is complete and the second is half done.
    sequence->update(0.75);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    sequence->update(0.25);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3) << "a sequence never goes back";
    sequence->update(1.0);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 100}));
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(SequenceTest, RunAgainFromItsOwnLastCallItStartsOverAtNormalSpeed) {
    // A screen tip that scrolls across, waits, and is sent round again by its last call.
    Node* tip = addNode({1280, 720});
    int passes = 0;
    // The lambda captures this variable by reference, so it can name the sequence that contains
    // it; the RefPtr also keeps the sequence alive between runs.
    RefPtr<Sequence> scroll;
    scroll = Sequence::create(MoveTo::create(1.0, {-100, 720}), DelayTime::create(0.5),
                              CallFuncN::create([&](Node* node) {
                                  if (++passes < 3) {
                                      node->setPosition(1280, 720);
                                      // This starts the sequence while its own last part is still
                                      // executing, so the ending run must not remove or finish the
                                      // new one.
                                      node->runAction(scroll);
                                  }
                              }));
    tip->runAction(scroll);
    frames(90);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(tip->getNumberOfRunningActions(), 1u);
    // Half a second into the second pass the tip is midway between 1280 and -100, at 590. Any time
    // counted twice would put it further left.
    frames(30);
    EXPECT_NEAR(tip->getPositionX(), 590, 1e-2);
    // 60 ticks finish the second pass and 90 make up the third, whose call finds passes at 3 and
    // doesn't start another.
    frames(60 + 90);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(tip->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tip->getPosition(), (Vec2{-100, 720}));
}

TEST_F(SequenceTest, StoppedFromInsideAPartRunsNoLaterPart) {
    Node* node = addNode({0, 0});
    int later = 0;
    // The first part takes the sequence off the node in the middle of the sequence's own step.
    // Being instant, it leaves the whole tick over, so without a check for the stop the second
    // call and the move would follow at once.
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                     CallFunc::create([&] { ++later; }),
                                     MoveBy::create(0.1, {5, 0})));
    frames(10);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->getPositionX(), 0);
}

} // namespace
