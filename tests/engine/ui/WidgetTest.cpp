/*
 * Checks single widgets: whether a point lies on them, how they are found by name, and which
 * events a finger on them produces. Hit tests and look-ups work on widgets held by the test alone.
 * Touch tests put widgets into a layer from stage(), send fingers through the fixture's press,
 * drag, lift and tap, and compare what a journal heard. Tests that loop over touch cases build a
 * new stage for each one and reset the Director at its end. The last test watches the log instead,
 * for a sprite frame that can't be found.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "tests/engine/input/InputFixture.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;
using namespace engine::ui;
using ui_fixture::TouchJournal;

namespace {

class WidgetTest : public ui_fixture::UiFixture {};

// Sets touch explicitly either way, so no test leans on the widget's default. The anchor is left
// alone and is the centre: a 200 x 100 box at (640, 360) covers x 540..740, y 310..410.
Widget* box(const std::string& name, Vec2 position, Size size, bool touchable = true) {
    Widget* w = Widget::create();
    w->setName(name);
    w->setContentSize(size);
    w->setPosition(position);
    w->setTouchEnabled(touchable);
    return w;
}

struct HitCase {
    const char* what;
    Vec2 anchor;
    float scale;
    float rotation;
    Vec2 point;
    bool hit;
};

// Scale and rotation work about the anchor, which stays at (200, 100). Centred, the widget covers
// x 150..250, y 75..125, with its edges counted as inside. Doubled from the lower left it covers
// 200..400 by 100..200; halved from the upper right, 150..200 by 75..100. A quarter turn gives
// 175..225 by 50..150.
TEST_F(WidgetTest, HitTestFollowsAnchorScaleAndRotation) {
    // A 100 x 50 widget placed at (200, 100).
    const HitCase cases[] = {
        {"centred, inside near the lower-left", {0.5f, 0.5f}, 1, 0, {151, 76}, true},
        {"centred, just left of it", {0.5f, 0.5f}, 1, 0, {149, 100}, false},
        {"centred, on the upper-right corner", {0.5f, 0.5f}, 1, 0, {250, 125}, true},
        {"centred, just above it", {0.5f, 0.5f}, 1, 0, {200, 126}, false},
        {"lower-left anchor, doubled, far corner", {0, 0}, 2, 0, {399, 199}, true},
        {"lower-left anchor, doubled, past the right edge", {0, 0}, 2, 0, {401, 150}, false},
        {"lower-left anchor, doubled, left of the anchor", {0, 0}, 2, 0, {199, 150}, false},
        {"upper-right anchor, halved, inside", {1, 1}, 0.5f, 0, {160, 80}, true},
        {"upper-right anchor, halved, where it would be unscaled",
         {1, 1},
         0.5f,
         0,
         {140, 80},
         false},
        {"turned a quarter, now tall", {0.5f, 0.5f}, 1, 90, {200, 140}, true},
        {"turned a quarter, no longer wide", {0.5f, 0.5f}, 1, 90, {240, 100}, false},
    };
    for (const HitCase& c : cases) {
        // No parent owns this widget, so the RefPtr keeps it alive for the checks.
        RefPtr<Widget> w = box("w", {200, 100}, {100, 50});
        w->setAnchorPoint(c.anchor);
        w->setScale(c.scale);
        w->setRotation(c.rotation);
        EXPECT_EQ(w->hitTest(c.point), c.hit) << c.what;
    }
}

// The child's left edge is at 100 + 2 * 10 = 120 and its width is 2 * 100 = 200. If the parent's
// scale were left out it would cover x 110..210, y 110..160, and then (300, 200) would miss and
// (115, 150) would hit.
TEST_F(WidgetTest, HitTestGoesThroughEveryParent) {
    RefPtr<Layout> parent = Layout::create();
    parent->setContentSize({400, 400});
    parent->setPosition(100, 100);
    parent->setScale(2);
    Widget* child = box("child", {10, 10}, {100, 50});
    child->setAnchorPoint({0, 0});
    parent->addChild(child);
    // The child covers x 120..320, y 120..220 on the screen.
    EXPECT_TRUE(child->hitTest({300, 200}));
    EXPECT_TRUE(child->hitTest({121, 121}));
    EXPECT_FALSE(child->hitTest({330, 200}));
    EXPECT_FALSE(child->hitTest({115, 150}));
}

// The two look-ups differ in reach: getChildWidgetByName sees direct children only, while
// findWidgetByName searches the whole tree and also matches the widget it is called on. seekByName
// takes its root as an argument and accepts null.
TEST_F(WidgetTest, LookUpByNameAmongChildrenAndDeep) {
    RefPtr<Layout> root = Layout::create();
    root->setName("Panel_Base");
    Layout* panel = Layout::create();
    panel->setName("Panel_Stop");
    root->addChild(panel);
    panel->addChild(box("Button_StopReturn", {}, {10, 10}));

    EXPECT_EQ(root->getChildWidgetByName("Panel_Stop"), panel);
    EXPECT_EQ(root->getChildWidgetByName("Button_StopReturn"), nullptr) << "not a direct child";
    Widget* deep = root->findWidgetByName("Button_StopReturn");
    // ASSERT rather than EXPECT, because the next line goes through the pointer.
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->getParent(), panel);
    EXPECT_EQ(root->findWidgetByName("Panel_Base"), root.get());
    EXPECT_EQ(root->findWidgetByName("Button_Missing"), nullptr);
    EXPECT_EQ(Widget::seekByName(nullptr, "Panel_Stop"), nullptr);
}

// The finger goes down at the widget's centre, passes through `moves` in order and is lifted at
// `liftAt`.
struct TouchCase {
    const char* what;
    std::vector<Vec2> moves;
    Vec2 liftAt;
    std::vector<TouchEventType> expected;
};

// Leaving the widget doesn't end the touch: Moved is still reported at (900, 360), well past the
// right edge at 740. Only the place of the lift decides between Ended and Cancelled, so going out
// and coming back still counts as a press.
TEST_F(WidgetTest, TouchReportsBeganMovedThenEndedOnlyWhenLiftedOverTheWidget) {
    using T = TouchEventType;
    // The widget covers x 540..740, y 310..410.
    const TouchCase cases[] = {
        {"tap", {}, {640, 360}, {T::Began, T::Ended}},
        {"drag inside", {{650, 370}}, {660, 380}, {T::Began, T::Moved, T::Ended}},
        {"drag out and lift off", {{900, 360}}, {900, 360}, {T::Began, T::Moved, T::Cancelled}},
        {"out and back in",
         {{900, 360}, {640, 360}},
         {640, 360},
         {T::Began, T::Moved, T::Moved, T::Ended}},
    };
    for (const TouchCase& c : cases) {
        WidgetLayer* layer = stage();
        Widget* w = box("w", {640, 360}, {200, 100});
        TouchJournal journal;
        w->addTouchEventListener(journal.listener());
        layer->addWidget(w);

        press({640, 360});
        for (Vec2 p : c.moves) {
            drag(p);
        }
        lift(c.liftAt);
        EXPECT_EQ(journal.events, c.expected) << c.what;
        EXPECT_FALSE(w->isPressed()) << c.what;
        // Clears the scene so the next case starts without this widget. It must come after the
        // isPressed() check, as `layer` and `w` aren't to be used past this point, and it runs
        // while the journal that the listener fills is still in scope.
        Director::getInstance().reset();
    }
}

TEST_F(WidgetTest, PressedLookFollowsTheFingerAndACancelledTouchIsReported) {
    WidgetLayer* layer = stage();
    Widget* w = box("w", {640, 360}, {200, 100});
    TouchJournal journal;
    w->addTouchEventListener(journal.listener());
    layer->addWidget(w);

    press({640, 360});
    EXPECT_TRUE(w->isPressed());
    drag({900, 360});
    EXPECT_FALSE(w->isPressed());
    drag({650, 360});
    EXPECT_TRUE(w->isPressed());
    // The id has to match the finger put down by press(). The point is over the widget, where a
    // lift would have given Ended, so it is the cancel itself that makes the event Cancelled.
    TouchDispatcher::getInstance().touchCancelled(1, {650, 360});
    EXPECT_FALSE(w->isPressed());
    EXPECT_EQ(journal.events.back(), TouchEventType::Cancelled);
}

struct CoverCase {
    const char* what;
    bool visible;
    bool touchEnabled;
    bool enabled;
    bool coverTakesIt;
};

// Two widgets of the same size lie at the same spot, and each case switches off at most one of the
// cover's three flags. A touch goes wholly to one of them: two events (Began, Ended) for the
// taker, none for the other.
TEST_F(WidgetTest, HiddenUntouchableOrDisabledWidgetsPassTheTouchToWhatLiesBelow) {
    const CoverCase cases[] = {
        {"a shown, touchable cover takes it", true, true, true, true},
        {"a hidden cover", false, true, true, false},
        {"an untouchable cover", true, false, true, false},
        {"a disabled cover", true, true, false, false},
    };
    for (const CoverCase& c : cases) {
        WidgetLayer* layer = stage();
        Widget* below = box("below", {640, 360}, {200, 100});
        Widget* cover = box("cover", {640, 360}, {200, 100}, c.touchEnabled);
        cover->setVisible(c.visible);
        cover->setEnabled(c.enabled);
        layer->addWidget(below);
        // The z-order of 1 puts the cover above `below`, so it is offered the touch first.
        layer->addChild(cover, 1);
        TouchJournal belowJournal, coverJournal;
        below->addTouchEventListener(belowJournal.listener());
        cover->addTouchEventListener(coverJournal.listener());

        tap({640, 360});
        EXPECT_EQ(coverJournal.events.size(), c.coverTakesIt ? 2u : 0u) << c.what;
        EXPECT_EQ(belowJournal.events.size(), c.coverTakesIt ? 0u : 2u) << c.what;
        Director::getInstance().reset();
    }
}

// The panel covers the whole 1280 x 720 area and never has touch switched on, yet the button
// inside it is still reached. Being untouchable concerns the panel alone, while being hidden
// applies to everything in it.
TEST_F(WidgetTest, AnUntouchablePanelStillLetsItsButtonsTakeTouchesButAHiddenOneDoesNot) {
    WidgetLayer* layer = stage();
    Layout* panel = Layout::create();
    panel->setContentSize({1280, 720});
    Widget* button = box("button", {640, 360}, {200, 100});
    panel->addChild(button);
    layer->addWidget(panel);
    TouchJournal journal;
    button->addTouchEventListener(journal.listener());

    tap({640, 360});
    EXPECT_EQ(journal.events.size(), 2u);
    panel->setVisible(false);
    tap({640, 360});
    // The journal isn't cleared between the taps, so a count still at 2 means the second tap added
    // nothing.
    EXPECT_EQ(journal.events.size(), 2u) << "a hidden panel hides its children from touches";
}

TEST_F(WidgetTest, ATouchThatHitsNoWidgetGoesOnToTheLayerBelow) {
    std::vector<std::string> journal;
    WidgetLayer* widgets = stage();
    auto* game = test::RecordingLayer::create(journal, "game");
    game->setTouchEnabled(true);
    // A z-order of -1 puts the game layer beneath the widget layer, so it hears only what the
    // widgets let through.
    scene->addChild(game, -1);
    widgets->addWidget(box("button", {100, 100}, {50, 50}));

    tap({640, 360});
    EXPECT_EQ(journal, (std::vector<std::string>{"game touchesBegan 1", "game touchesEnded 1"}));
    journal.clear();
    tap({100, 100});
    EXPECT_TRUE(journal.empty()) << "the widget layer keeps the touches its widgets take";
}

TEST_F(WidgetTest, AWidgetHiddenOrRemovedDuringItsTouchIsCancelledNotEnded) {
    WidgetLayer* layer = stage();
    Widget* hides = box("hides", {300, 300}, {100, 100});
    Widget* leaves = box("leaves", {800, 300}, {100, 100});
    layer->addWidget(hides);
    layer->addWidget(leaves);
    TouchJournal hideJournal, leaveJournal;
    // The event is recorded before the widget is hidden, so Began stays first in the journal even
    // if hiding it reports the cancel at once. The listener runs again for Cancelled, when hiding
    // a hidden widget changes nothing.
    hides->addTouchEventListener([&](Ref* sender, TouchEventType type) {
        hideJournal.events.push_back(type);
        static_cast<Widget*>(sender)->setVisible(false);
    });
    // The same, but the widget takes itself out of the layer during its own callback; it must
    // still hear Cancelled after that. The test doesn't touch `leaves` again after the tap and
    // asks the layer by name instead.
    leaves->addTouchEventListener([&](Ref* sender, TouchEventType type) {
        leaveJournal.events.push_back(type);
        static_cast<Widget*>(sender)->removeFromParent();
    });

    // Both fingers are lifted where they went down, over the widget's place, so position alone
    // would have given Ended.
    tap({300, 300});
    tap({800, 300}, 2);
    EXPECT_EQ(hideJournal.events,
              (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Cancelled}));
    EXPECT_EQ(leaveJournal.events,
              (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Cancelled}));
    EXPECT_EQ(layer->getWidgetByName("leaves"), nullptr);
}

// A screen shows the same frame in many widgets: a frame the cache lacks is said once.
TEST_F(WidgetTest, AFrameTheCacheLacksIsLoggedOnceForAllTheWidgetsThatShowIt) {
    // The name should stay unique to this test: a line is logged once per frame name, so another
    // test asking for it earlier could use that line up.
    const std::string frame = "WidgetTestNeverPacked.png";
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        // A missing frame still gives a usable view, not null. Each view is let go before the next
        // is made, so logging once can't depend on an earlier view being alive.
        RefPtr<ImageView> view = ImageView::create(frame, TextureResType::Plist);
        ASSERT_NE(view, nullptr);
    }
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [&](const std::string& line) { return line.find(frame) != std::string::npos; }),
              1);
}

} // namespace
