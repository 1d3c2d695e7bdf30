/*
 * Checks how often and when a blinking node is hidden, and that it gets its visibility back at the
 * end or when stopped early. One test also runs the blink beside a shorter move, with a callback
 * after both.
 */
#include "engine/action/Blink.h"

#include "engine/action/CallFunc.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;
using engine::test::ActionFixture;

namespace {

using BlinkTest = ActionFixture;

TEST_F(BlinkTest, BlinksTheGivenNumberOfTimesWithinItsDuration) {
    Node* node = addNode();
    node->runAction(Blink::create(1.1, 5));
    int reappearances = 0;
    bool wasVisible = true;
    std::vector<bool> seen;
    for (int frame = 1; frame <= 660; ++frame) {
        // Fine steps of 1/600 s make a half blink 66 ticks, so sampling at tick 33 of each half
        // stays clear of the switching moments.
        frames(1, 1.0 / 600);
        if (node->isVisible() && !wasVisible) {
            ++reappearances;
        }
        wasVisible = node->isVisible();
        if (frame % 66 == 33) {
            seen.push_back(node->isVisible());
        }
    }
    EXPECT_EQ(reappearances, 5);
    // Each blink is 0.22 s, hidden in its first half; sampled in the middle of every half.
    EXPECT_EQ(seen,
              (std::vector<bool>{false, true, false, true, false, true, false, true, false, true}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(BlinkTest, StoppedWhileHiddenGivesTheVisibilityBack) {
    Node* node = addNode();
    Action* blink = node->runAction(Blink::create(1.0, 2));
    frames(6);
    // A blink here lasts 0.5 s and 0.1 s has passed. If the node were visible now, the check after
    // stopping would prove nothing.
    ASSERT_FALSE(node->isVisible());
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(BlinkTest, CraftEntryMovesAndBlinksThenCallsAfterTheLongerPart) {
    Node* node = addNode({640, -100});
    int activated = 0;
    node->runAction(
        Sequence::create(Spawn::create(MoveTo::create(1.0, {640, 144}), Blink::create(1.1, 5)),
                         CallFunc::create([&] { ++activated; })));
    frames(60);
    EXPECT_EQ(node->getPosition(), (Vec2{640, 144}));
    EXPECT_EQ(activated, 0);
    // The blink's 1.1 s takes 66 ticks, so the callback is still due after 65 and runs on the tick
    // that ends the spawn.
    frames(5);
    EXPECT_EQ(activated, 0);
    frames(1);
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (Vec2{640, 144}));
}

} // namespace
