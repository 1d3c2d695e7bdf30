/*
 * Runs actions on nodes tick by tick and compares position, rotation, scale, opacity, colour and
 * visibility with values worked out by hand. The parameterised tests take rows of numbers or of
 * small functions that build an action, so the action is created inside the test that runs it. A
 * test prepares a node, hands the action to runAction, advances time with frames() and then looks
 * at the node. Without a step argument frames() counts in sixtieths of a second, so frames(30)
 * makes 0.5 s. Later tests clone and reverse actions, singly and in groups.
 */
#include "engine/action/Actions.h"

#include "engine/base/Log.h"
#include "tests/engine/action/ActionFixture.h"

#include <cmath>
#include <functional>
#include <string>

using namespace engine;
using engine::test::ActionFixture;

namespace {

// ---- End states of the tweening actions ----

struct EndStateCase {
    // Also becomes part of the gtest test name, so it has to be unique in its table and made of
    // letters, digits or underscores.
    std::string name;
    // Called without a check, so a row with nothing to set up still needs a lambda with an empty
    // body; an empty std::function would throw std::bad_function_call.
    std::function<void(Node&)> prepare;
    // Every action of the table lasts 0.5 s.
    std::function<FiniteTimeAction*()> make;
    // Checked after 0.25 s; empty where halfway means nothing.
    std::function<void(const Node&)> expectHalfway;
    // Called twice, on the finishing tick and ten ticks later, so it must describe a state that
    // lasts.
    std::function<void(const Node&)> expectEnd;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndStateCase. Without it a failure would print the bytes of the struct instead of the row's
// name.
void PrintTo(const EndStateCase& c, std::ostream* os) {
    *os << c.name;
}

// Halfway values that come from interpolation get a tolerance, while end values are compared
// exactly. The end numbers, such as 100 - 37.5 = 62.5, are exact in float, so an action that
// merely comes close to its target fails.
const EndStateCase kEndStateCases[] = {
    {"MoveTo", [](Node& n) { n.setPosition(10, 20); },
     [] {
         return MoveTo::create(0.5, {300.25f, -100});
     },
     [](const Node& n) {
         // Half of the way from (10, 20): 10 + 290.25 / 2 = 155.125 and 20 - 120 / 2 = -40.
         EXPECT_NEAR(n.getPositionX(), 155.125, 1e-3);
         EXPECT_NEAR(n.getPositionY(), -40, 1e-3);
     },
     [](const Node& n) {
         EXPECT_EQ(n.getPosition(), (Vec2{300.25f, -100}));
     }},
    {"MoveBy", [](Node& n) { n.setPosition(100, 200); },
     [] {
         return MoveBy::create(0.5, {-37.5f, 12.25f});
     },
     [](const Node& n) {
         EXPECT_NEAR(n.getPositionX(), 81.25, 1e-3);
         EXPECT_NEAR(n.getPositionY(), 206.125, 1e-3);
     },
     [](const Node& n) {
         EXPECT_EQ(n.getPosition(), (Vec2{62.5f, 212.25f}));
     }},
    // The turning path of an enemy flipped over by an X rotation of 180.
    {"RotateByAddsToBothAxes", [](Node& n) { n.setRotationX(180); },
     [] { return RotateBy::create(0.5, 160); },
     [](const Node& n) {
         EXPECT_NEAR(n.getRotationX(), 260, 1e-3);
         EXPECT_NEAR(n.getRotationY(), 80, 1e-3);
     },
     [](const Node& n) {
         // The angle is not wrapped: 180 + 160 stays 340 and does not become -20.
         EXPECT_EQ(n.getRotationX(), 340);
         EXPECT_EQ(n.getRotationY(), 160);
     }},
    {"RotateBySeparateAxes", [](Node&) {}, [] { return RotateBy::create(0.5, 10, -20); },
     [](const Node& n) {
         EXPECT_NEAR(n.getRotationX(), 5, 1e-3);
         EXPECT_NEAR(n.getRotationY(), -10, 1e-3);
     },
     [](const Node& n) {
         EXPECT_EQ(n.getRotationX(), 10);
         EXPECT_EQ(n.getRotationY(), -20);
     }},
    {"RotateToSeparateAxes", [](Node&) {}, [] { return RotateTo::create(0.5, 30, -60); },
     [](const Node& n) {
         EXPECT_NEAR(n.getRotationX(), 15, 1e-3);
         EXPECT_NEAR(n.getRotationY(), -30, 1e-3);
     },
     [](const Node& n) {
         EXPECT_EQ(n.getRotationX(), 30);
         EXPECT_EQ(n.getRotationY(), -60);
     }},
    {"ScaleTo", [](Node& n) { n.setScale(0.2f); }, [] { return ScaleTo::create(0.5, 5); },
     [](const Node& n) {
         // The scale runs linearly from the node's own start value: 0.2 + 4.8 / 2 = 2.6.
         EXPECT_NEAR(n.getScaleX(), 2.6, 1e-4);
         EXPECT_NEAR(n.getScaleY(), 2.6, 1e-4);
     },
     [](const Node& n) {
         EXPECT_EQ(n.getScaleX(), 5);
         EXPECT_EQ(n.getScaleY(), 5);
     }},
    {"ScaleToSeparateAxes", [](Node&) {}, [] { return ScaleTo::create(0.5, 2, 0.5f); },
     [](const Node& n) {
         EXPECT_NEAR(n.getScaleX(), 1.5, 1e-4);
         EXPECT_NEAR(n.getScaleY(), 0.75, 1e-4);
     },
     [](const Node& n) {
         EXPECT_EQ(n.getScaleX(), 2);
         EXPECT_EQ(n.getScaleY(), 0.5f);
     }},
    {"ScaleByMultiplies", [](Node& n) { n.setScale(2, 4); },
     [] { return ScaleBy::create(0.5, 1.5f); },
     [](const Node& n) {
         // The factor applies to the start scale, and the path from there to the product is
         // linear: 2 to 3 passes 2.5, and 4 to 6 passes 5.
         EXPECT_NEAR(n.getScaleX(), 2.5, 1e-4);
         EXPECT_NEAR(n.getScaleY(), 5, 1e-4);
     },
     [](const Node& n) {
         EXPECT_EQ(n.getScaleX(), 3);
         EXPECT_EQ(n.getScaleY(), 6);
     }},
    {"FadeInFromTransparent", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.5); },
     [](const Node& n) { EXPECT_NEAR(n.getOpacity(), 127.5, 1); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
    {"FadeOut", [](Node&) {}, [] { return FadeOut::create(0.5); },
     [](const Node& n) { EXPECT_NEAR(n.getOpacity(), 127.5, 1); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
    {"FadeToStartsFromCurrentOpacity", [](Node& n) { n.setOpacity(50); },
     [] { return FadeTo::create(0.5, 150); },
     [](const Node& n) { EXPECT_NEAR(n.getOpacity(), 100, 1); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 150); }},
    {"TintTo", [](Node&) {}, [] { return TintTo::create(0.5, Color3B::red()); },
     [](const Node& n) {
         // Red is 255 at both ends and must not move. Green and blue fall from 255 to 0, and since
         // the middle, 127.5, is not a whole number, the tolerance of 1 accepts 127 as well as
         // 128.
         EXPECT_EQ(n.getColor().r, 255);
         EXPECT_NEAR(n.getColor().g, 127.5, 1);
         EXPECT_NEAR(n.getColor().b, 127.5, 1);
     },
     [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B::red()); }},
    {"BlinkEndsShownWhenStartedShown",
     [](Node&) {},
     [] { return Blink::create(0.5, 5); },
     {},
     [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
    {"BlinkEndsHiddenWhenStartedHidden",
     [](Node& n) { n.setVisible(false); },
     [] { return Blink::create(0.5, 5); },
     {},
     [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
    {"DelayTimeChangesNothing", [](Node& n) { n.setPosition(7, 8); },
     [] { return DelayTime::create(0.5); },
     [](const Node& n) {
         EXPECT_EQ(n.getPosition(), (Vec2{7, 8}));
     },
     [](const Node& n) {
         EXPECT_EQ(n.getPosition(), (Vec2{7, 8}));
         // The row's prepare leaves these two alone, so they are the defaults of a new node, which
         // FadeOut and the first Blink row start from.
         EXPECT_EQ(n.getOpacity(), 255);
         EXPECT_TRUE(n.isVisible());
     }},
};

class EndStateTest : public ActionFixture, public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(EndStateTest, ReachesExactEndStateOnTheTickItsTimeRunsOut) {
    const EndStateCase& c = GetParam();
    Node* node = addNode();
    c.prepare(*node);
    node->runAction(c.make());

    frames(15);
    // An empty std::function converts to false, which is how the Blink rows skip this check.
    if (c.expectHalfway) {
        c.expectHalfway(*node);
    }
    // 15 + 14 = 29 ticks make about 0.483 s, so the action must still be running. The 30th tick
    // reaches 0.5 s and must both set the end state and remove the action.
    frames(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "finished early";
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not finished after 0.5 s";
    c.expectEnd(*node);
    // Further ticks would expose an action that goes on changing the node after its end, such as a
    // MoveBy adding one more step.
    frames(10);
    c.expectEnd(*node);
}

INSTANTIATE_TEST_SUITE_P(Actions, EndStateTest, ::testing::ValuesIn(kEndStateCases),
                         [](const auto& info) { return info.param.name; });

// ---- Timing ----

struct TimingCase {
    double duration;
    double dt;
    // The smallest number of ticks whose sum reaches the duration: 0.25 s in steps of 0.1 s takes
    // 3, as two give 0.2. A duration of 0 takes 1, because the action finishes on a tick and not
    // inside runAction.
    int expectedFrames;
};

class TimingTest : public ActionFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTest, FinishesOnTheFirstTickThatReachesItsDuration) {
    const TimingCase& c = GetParam();
    Node* node = addNode();
    node->runAction(DelayTime::create(c.duration));
    int framesRun = 0;
    // The cap turns an action that never finishes into a failed comparison instead of an endless
    // loop; the longest row needs 210 ticks.
    while (node->getNumberOfRunningActions() > 0 && framesRun < 1000) {
        frames(1, c.dt);
        ++framesRun;
    }
    EXPECT_EQ(framesRun, c.expectedFrames);
}

// The durations from 0.1 to 3.5 s that run at 1/60 are whole multiples of it on paper, but 1/60
// has no exact double and the sum can land just below the target. The expected counts leave no
// extra tick for that rounding. 0.0505 * 8 = 0.404 s is 24.24 ticks, hence 25.
INSTANTIATE_TEST_SUITE_P(
    Durations, TimingTest,
    ::testing::Values(TimingCase{0.1, 1.0 / 60, 6}, TimingCase{0.5, 1.0 / 60, 30},
                      TimingCase{1.1, 1.0 / 60, 66}, TimingCase{1.5, 1.0 / 60, 90},
                      TimingCase{3.5, 1.0 / 60, 210}, TimingCase{0.25, 0.1, 3},
                      TimingCase{0.0505 * 8, 1.0 / 60, 25}, TimingCase{0.0, 1.0 / 60, 1}));

TEST_F(ActionFixture, NothingChangesBeforeTheFirstTickAndZeroDurationActsOnIt) {
    Node* node = addNode({10, 10});
    node->setRotation(-90);
    node->runAction(MoveTo::create(0, {300, 40}));
    node->runAction(RotateBy::create(0, 53.6f));
    node->runAction(FadeTo::create(0, 10));
    EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
    EXPECT_EQ(node->getRotation(), -90);
    EXPECT_EQ(node->getOpacity(), 255);

    frames(1);
    EXPECT_EQ(node->getPosition(), (Vec2{300, 40}));
    // -90 + 53.6 = -36.4, but 53.6 has no exact float value, so the last bits of the sum may
    // differ and plain equality would be too strict.
    EXPECT_FLOAT_EQ(node->getRotationX(), -36.4f);
    EXPECT_FLOAT_EQ(node->getRotationY(), -36.4f);
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// ---- RotateTo takes the short way ----

struct ShortWayCase {
    float from;
    float to;
    // The start plus half of the shorter turn, without wrapping. From 350 to 10 the short way is
    // +20, which gives 360; from 720, the same direction as 0, to 90 it is +90, which gives 765.
    float halfway;
};

class RotateToShortWayTest : public ActionFixture,
                             public ::testing::WithParamInterface<ShortWayCase> {};

TEST_P(RotateToShortWayTest, TurnsTheShortWayAndEndsOnTheAngle) {
    const ShortWayCase& c = GetParam();
    Node* node = addNode();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1.0, c.to));
    frames(30);
    EXPECT_NEAR(node->getRotationX(), c.halfway, 1e-3);
    EXPECT_NEAR(node->getRotationY(), c.halfway, 1e-3);
    frames(30);
    // The turn itself would arrive at 350 + 20 = 370 in the first row, yet the node must end on
    // exactly 10. The last step therefore has to store the requested angle and not the sum.
    EXPECT_EQ(node->getRotationX(), c.to);
    EXPECT_EQ(node->getRotationY(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateToShortWayTest,
                         ::testing::Values(ShortWayCase{350, 10, 360}, ShortWayCase{10, 350, 0},
                                           ShortWayCase{-170, 170, -180},
                                           ShortWayCase{720, 90, 765}, ShortWayCase{0, 90, 45}));

// ---- Relative actions add up ----

TEST_F(ActionFixture, MovesByAddUpWithOtherMovesOfTheSameNode) {
    // Relative actions have to add their step to the current position. Writing start plus progress
    // would wipe out what the other action and the scheduled push did in between.
    Node* node = addNode({0, 0});
    node->runAction(MoveBy::create(1.0, {100, 0}));
    node->runAction(MoveBy::create(0.5, {0, 50}));
    // Game code pushing the node along at the same time.
    node->schedule([node](float) { node->setPositionX(node->getPositionX() + 1); }, "push");

    frames(60);
    // 100 from the longer action plus 1 from each of 60 pushes makes 160. Y has its 50 after the
    // first 30 ticks and keeps it.
    EXPECT_NEAR(node->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionFixture, RotatesByAddUpOnEachAxis) {
    Node* node = addNode();
    node->runAction(RotateBy::create(1.0, 90));
    node->runAction(RotateBy::create(0.5, 30, -30));
    frames(60);
    // The single-angle RotateBy turns both axes by 90; the other adds 30 to X and takes 30 from Y.
    EXPECT_NEAR(node->getRotationX(), 120, 1e-3);
    EXPECT_NEAR(node->getRotationY(), 60, 1e-3);
}

// ---- Calls ----

TEST_F(ActionFixture, CallsTakeNoTimeAndCallFuncNGetsTheNode) {
    Node* node = addNode();
    std::vector<std::string> calls;
    Node* called = nullptr;
    // Parts without duration must hand over to the next part within the same tick, so one tick
    // runs the whole sequence. The null callback must be tolerated and must not keep the sequence
    // from finishing.
    node->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("first"); }),
                                     CallFuncN::create([&](Node* n) {
                                         called = n;
                                         calls.push_back("second");
                                     }),
                                     CallFunc::create(nullptr)));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(called, node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Idle ticks would reveal callbacks that run a second time.
    frames(5);
    EXPECT_EQ(calls.size(), 2u);
}

// ---- Copies ----

TEST_F(ActionFixture, CloneIsAFreshCopyWithTheSameParts) {
    Node* first = addNode({0, 0});
    Node* second = addNode({0, 0});
    int calls = 0;
    Sequence* original = Sequence::create(MoveBy::create(0.5, {40, 0}), RotateBy::create(0.5, 30),
                                          CallFunc::create([&] { ++calls; }));
    first->runAction(original);
    // 45 ticks are 0.75 s: the move is over and the turn is half done, so the clone below is taken
    // from an action in the middle of its run and must not inherit that progress.
    frames(45);
    EXPECT_EQ(first->getPosition(), (Vec2{40, 0}));

    Sequence* copy = original->clone();
    EXPECT_EQ(copy->getDuration(), original->getDuration());
    // The copy needs parts of its own, because a part shared by two running sequences would mix up
    // the progress of both nodes.
    EXPECT_NE(copy->getActions().front().get(), original->getActions().front().get());
    second->runAction(copy);
    frames(15);
    // The original is now at 1.0 s and the copy at 0.25 s. Both callbacks raise the same counter,
    // which is captured by reference, so it reads 1 here and 2 once the copy has run its 60 ticks.
    EXPECT_EQ(calls, 1) << "only the original has reached its call";
    EXPECT_EQ(first->getRotation(), 30);
    EXPECT_NEAR(second->getPositionX(), 20, 1e-3) << "the copy starts from the beginning";
    frames(45);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(second->getPosition(), (Vec2{40, 0}));
    EXPECT_EQ(second->getRotation(), 30);
}

// ---- Reverse ----

struct Look {
    Vec2 position;
    float rotationX, rotationY, scaleX, scaleY;
    int opacity;
    bool visible;
};

// Colour is not recorded, so a reverse row that changes the tint would go unchecked.
Look lookOf(const Node& n) {
    return {n.getPosition(), n.getRotationX(), n.getRotationY(), n.getScaleX(),
            n.getScaleY(),   n.getOpacity(),   n.isVisible()};
}

struct ReverseCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;
};

void PrintTo(const ReverseCase& c, std::ostream* os) {
    *os << c.name;
}

class ReverseTest : public ActionFixture, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReverseTest, ActionThenItsReverseLeavesTheNodeAsItWas) {
    Node* node = addNode({30, 40});
    node->setRotation(10);
    node->setScale(2);
    // The rows with FadeIn need a transparent start: their reverse fades out to 0, which equals
    // the earlier state if the node began at 0.
    node->setOpacity(0);
    const Look before = lookOf(*node);

    FiniteTimeAction* action = GetParam().make();
    // The reverse is made before the action has run, so it can rest on the action's own parameters
    // but not on anything learned from the node.
    FiniteTimeAction* back = action->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->getDuration(), action->getDuration(), 1e-9);
    node->runAction(Sequence::create(action, back));

    // One tick more than the duration needs, 31 for 0.5 s, leaves room for rounding. The reverse
    // has then already begun, so this snapshot lies slightly past the turning point.
    frames(static_cast<int>(std::lround(action->getDuration() * 60)) + 1);
    const Look midway = lookOf(*node);
    // One differing value out of these four is enough. A row that changes just rotationY, scaleY
    // or visibility would fail here.
    EXPECT_FALSE(midway.position == before.position && midway.rotationX == before.rotationX &&
                 midway.scaleX == before.scaleX && midway.opacity == before.opacity)
        << "the action itself changed nothing";

    frames(static_cast<int>(std::lround(action->getDuration() * 60)) + 1);
    const Look after = lookOf(*node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(after.position.x, before.position.x, 1e-3);
    EXPECT_NEAR(after.position.y, before.position.y, 1e-3);
    EXPECT_NEAR(after.rotationX, before.rotationX, 1e-3);
    EXPECT_NEAR(after.rotationY, before.rotationY, 1e-3);
    EXPECT_NEAR(after.scaleX, before.scaleX, 1e-4);
    EXPECT_NEAR(after.scaleY, before.scaleY, 1e-4);
    EXPECT_EQ(after.opacity, before.opacity);
    EXPECT_EQ(after.visible, before.visible);
}

const ReverseCase kReverseCases[] = {
    {"MoveBy",
     [] {
         return MoveBy::create(0.5, {-80, 25});
     }},
    {"RotateBy", [] { return RotateBy::create(0.5, 160, -40); }},
    {"ScaleBy", [] { return ScaleBy::create(0.5, 2.5f, 0.5f); }},
    {"FadeInThenFadeOut", [] { return FadeIn::create(0.5); }},
    {"Sequence",
     [] {
         return Sequence::create(MoveBy::create(0.25, {50, 0}), DelayTime::create(0.1),
                                 RotateBy::create(0.25, 90), FadeIn::create(0.2));
     }},
    {"Spawn",
     [] {
         return Spawn::create(MoveBy::create(0.5, {0, -60}), ScaleBy::create(0.2, 3),
                              Blink::create(0.3, 2));
     }},
    {"Repeat",
     [] {
         return Repeat::create(MoveBy::create(0.2, {10, 5}), 3);
     }},
};

INSTANTIATE_TEST_SUITE_P(Actions, ReverseTest, ::testing::ValuesIn(kReverseCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(ActionFixture, FadeOutReversesToFadeInAndBlinkAndDelayToThemselves) {
    FiniteTimeAction* fadeOut = FadeOut::create(0.3)->reverse();
    ASSERT_NE(dynamic_cast<FadeIn*>(fadeOut), nullptr);
    EXPECT_EQ(fadeOut->getDuration(), 0.3);
    // No cast is needed, as reverse() on a Blink gives a Blink pointer, unlike the base pointer
    // that FadeOut's result is kept in above.
    Blink* blink = Blink::create(1.1, 5)->reverse();
    EXPECT_EQ(blink->getTimes(), 5u);
    EXPECT_EQ(blink->getDuration(), 1.1);
    EXPECT_EQ(DelayTime::create(0.7)->reverse()->getDuration(), 0.7);
}

TEST_F(ActionFixture, ReversedSequenceRunsItsPartsBackwardsInReverseOrder) {
    Node* node = addNode({0, 0});
    node->runAction(
        Sequence::create(MoveBy::create(0.5, {100, 0}), DelayTime::create(0.5))->reverse());
    // The delay, last in the original, now fills the first 0.5 s. The move then runs with its sign
    // turned, from 0 to -100.
    frames(30);
    EXPECT_EQ(node->getPosition(), (Vec2{0, 0})) << "the wait comes first";
    frames(30);
    EXPECT_EQ(node->getPosition(), (Vec2{-100, 0}));
}

TEST_F(ActionFixture, ReversedSpawnEndsItsPartsTogether) {
    Node* node = addNode({0, 0});
    node->runAction(
        Spawn::create(MoveBy::create(1.0, {100, 0}), RotateBy::create(0.5, 90))->reverse());
    // Forwards the turn covers 0 to 0.5 s of the 1.0 s group, so mirrored it covers 0.5 to 1.0 s.
    // After 0.25 s the move alone has acted: -100 / 4 = -25.
    frames(15);
    EXPECT_EQ(node->getRotation(), 0) << "the shorter part waits first";
    EXPECT_NEAR(node->getPositionX(), -25, 1e-3);
    frames(45);
    EXPECT_EQ(node->getRotation(), -90);
    EXPECT_EQ(node->getPosition(), (Vec2{-100, 0}));
}

TEST_F(ActionFixture, AbsoluteActionsHaveNoReverse) {
    // A target says nothing about where the node came from, so there is nothing to go back to.
    // Callers of reverse() have to expect null.
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 90)->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 100)->reverse(), nullptr);
    EXPECT_EQ(TintTo::create(1, Color3B::red())->reverse(), nullptr);

    LogCapture log;
    // Undoing a factor of 0 would take a factor of 1 / 0.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    // A single part without a reverse makes the whole group irreversible, even though the MoveBy
    // beside it has one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 0}), MoveTo::create(1, {0, 0}))->reverse(),
              nullptr);
    EXPECT_EQ(Spawn::create(MoveTo::create(1, {0, 0}))->reverse(), nullptr);
    EXPECT_EQ(Repeat::create(MoveTo::create(1, {0, 0}), 2)->reverse(), nullptr);
    EXPECT_EQ(RepeatForever::create(MoveTo::create(1, {0, 0}))->reverse(), nullptr);
    // One matching message satisfies this, so it does not tell which of the calls above wrote it.
    EXPECT_TRUE(log.contains("cannot be reversed"));
}

} // namespace
