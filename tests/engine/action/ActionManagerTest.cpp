/*
 * Exercises how the action manager steps actions when callbacks change its state in the middle of
 * a frame: stopping themselves or others, removing their own node, or starting new actions. The
 * tests put nodes in the fixture's running scene, attach actions, and advance time with frames(),
 * one sixtieth of a second per call by default. Callbacks either append to a local log, which
 * shows order and count, or alter nodes directly. Moves serve as clocks, since the distance
 * covered tells how many steps an action received.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "tests/engine/action/ActionFixture.h"

#include <string>
#include <vector>

using namespace engine;
using engine::test::ActionFixture;

namespace {

using ActionManagerTest = ActionFixture;

// Knows when it is destroyed.
class TrackedNode : public Node {
public:
    static TrackedNode* create(bool* destroyed) {
        return engine::created(new TrackedNode(destroyed));
    }
    // Writes through the pointer given to create(), so that bool must outlive the node.
    ~TrackedNode() override { *destroyed = true; }

private:
    explicit TrackedNode(bool* flag) : destroyed(flag) {}
    bool* destroyed;
};

// The log is captured by reference and the entry by copy, so the vector must still exist whenever
// a frame can run the action.
CallFunc* record(std::vector<std::string>& log, std::string entry) {
    return CallFunc::create([&log, entry] { log.push_back(entry); });
}

TEST_F(ActionManagerTest, StepsTargetsInOrderOfTheirFirstActionAndEachTargetsActionsInRunOrder) {
    Node* first = addNode();
    Node* second = addNode();
    std::vector<std::string> log;
    // The node added to the scene last gets its action first, so scene order and action order
    // would give different logs.
    second->runAction(RepeatForever::create(record(log, "second-a")));
    first->runAction(RepeatForever::create(record(log, "first-a")));
    second->runAction(RepeatForever::create(record(log, "second-b")));
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"second-a", "second-b", "first-a", "second-a",
                                             "second-b", "first-a"}));
}

TEST_F(ActionManagerTest, ActionThatStopsItselfInACallRunsNoFurther) {
    Node* node = addNode();
    std::vector<std::string> log;
    // Declared before the action is built because the callback captures the variable by reference;
    // it reads the pointer during a later frame, after runAction has filled it in.
    Action* self = nullptr;
    self = node->runAction(
        Sequence::create(CallFunc::create([&] { node->stopAction(self); }), record(log, "after")));
    frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, TargetRemovedFromItsOwnCallIsDestroyedAfterTheStep) {
    bool destroyed = false;
    auto* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    Node* other = addNode({0, 0});
    // Let the pool go, so that only the tree (and the step itself) keeps the node alive.
    frames(1);
    std::vector<std::string> log;
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         node->removeFromParent();
                                         // Still alive until the step returns.
                                         log.push_back(destroyed ? "dead" : "alive");
                                     }),
                                     record(log, "after")));
    // A second action is still pending on the removed node, so the removal also has to keep this
    // one from touching a dead target.
    node->runAction(MoveBy::create(1.0, {10, 0}));
    other->runAction(MoveBy::create(0.5, {10, 0}));
    frames(1);
    // From here on the node pointer dangles; only the flag and the log may be inspected.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (std::vector<std::string>{"alive"}));
    // With the frame above this makes 30 frames, or 0.5 s, exactly the length of the other node's
    // move.
    frames(29);
    EXPECT_EQ(other->getPositionX(), 10) << "other targets go on";
}

TEST_F(ActionManagerTest, StopActionFromAnotherActionsCall) {
    Node* node = addNode({0, 0});
    Node* other = addNode({0, 0});
    Action* laterOnSameNode = nullptr;
    Action* onOtherNode = nullptr;
    // This sequence must be run before the two moves, so that its call is stepped ahead of them.
    // Both pointers are still null here and are read only when the delay ends.
    node->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] {
                                         node->stopAction(laterOnSameNode);
                                         other->stopAction(onOtherNode);
                                     })));
    laterOnSameNode = node->runAction(MoveBy::create(1.0, {60, 0}));
    onOtherNode = other->runAction(MoveBy::create(1.0, {60, 0}));
    // Each move covers 60 units in 60 frames, one per frame. The 0.5 s delay ends on frame 30, so
    // the moves have had 29 steps and stand at 29.
    frames(30);
    // The call came before both moves' steps of that frame, which never ran.
    EXPECT_NEAR(node->getPositionX(), 29, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 29, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 29, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 29, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsRunFromACallStartOnTheNextFrame) {
    Node* node = addNode({0, 0});
    Node* newcomer = addNode({0, 0});
    node->runAction(CallFunc::create([&] {
        // Clears the target's list while its own callback is running, so the move added next joins
        // a target that has just lost its current action.
        node->stopAllActions();
        node->runAction(MoveBy::create(0.5, {30, 0}));
        newcomer->runAction(MoveBy::create(0.5, {30, 0}));
    }));
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(newcomer->getPositionX(), 0);
    // The moves need 0.5 s, or 30 full frames. Had the first frame counted, its check would have
    // seen 1 instead of 0.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(newcomer->getPositionX(), 30);
}

// The targets of a frame are stepped from the manager's own list while calls add to it; a call
// that brings in many new targets (enough to move the list) lets the frame's later targets
// step, and the newcomers start on the next frame.
TEST_F(ActionManagerTest, ACallThatStartsManyTargetsLetsTheFrameFinish) {
    std::vector<std::string> log;
    Node* first = addNode();
    Node* second = addNode();
    std::vector<Node*> newcomers;
    first->runAction(CallFunc::create([&] {
        log.push_back("first");
        for (int i = 0; i < 300; ++i) {
            newcomers.push_back(addNode());
            newcomers.back()->runAction(record(log, "new"));
        }
    }));
    second->runAction(record(log, "second"));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Clearing leaves only the second frame's entries, so exactly 300 proves that each newcomer
    // ran once, neither skipped nor repeated.
    log.clear();
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>(300, "new"));
    for (Node* node : newcomers) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = addNode({0, 0});
    Action* move = MoveBy::create(1.0, {60, 0});
    move->setTag(7);
    node->runAction(move);
    // An untagged action that outlasts the test, showing that stopping by tag leaves the node's
    // other actions running.
    node->runAction(DelayTime::create(5));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    frames(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The move stopped at 30 after half its time; another 30 frames would bring it to 60 if it
    // were still running.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionManagerTest, PausedTargetKeepsItsActionsWhereTheyAre) {
    Node* node = addNode({0, 0});
    node->runAction(MoveBy::create(1.0, {60, 0}));
    frames(30);
    node->pauseSchedulerAndActions();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->resumeSchedulerAndActions();
    // Only 30 + 30 unpaused frames count towards the one-second move, so it ends here. A finished
    // move is compared exactly, a partial one with a tolerance for accumulated rounding.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);
}

} // namespace
