/*
 * Drives a WidgetLayer with remote-control keys and taps, and checks which widget gets the focus,
 * which events its listener hears and what is drawn around it. The fixture lays out a small grid
 * of buttons and joins them by named neighbours; the tests then move the focus by name or by arrow
 * key. Key tests call the layer directly, except the one that goes through KeypadDispatcher, which
 * needs the keypad switched on first. Drawing is judged from the renderer's last frame, so a
 * step() has to come between a change and a look at the focus frame.
 */
#include "engine/ui/WidgetLayer.h"

#include "engine/input/RemoteKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/engine/input/InputFixture.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace engine;
using namespace engine::ui;
using ui_fixture::TouchJournal;

namespace {

class WidgetLayerTest : public ui_fixture::UiFixture {
protected:
    // Five buttons: A B C along a row, D under A, E under B (E is hidden),
    // and F under C inside a panel that is hidden.
    //     A  <-> B <-> C
    //     |      |     |
    //     D      E     F
    void SetUp() override {
        UiFixture::SetUp();
        layer = stage();
        root = Layout::create();
        root->setContentSize({1280, 720});
        layer->addWidget(root);
        const std::pair<const char*, Vec2> places[] = {
            {"A", {200, 500}}, {"B", {500, 500}}, {"C", {800, 500}},
            {"D", {200, 200}}, {"E", {500, 200}},
        };
        for (const auto& [name, at] : places) {
            root->addChild(button(name, at));
        }
        hiddenPanel = Layout::create();
        hiddenPanel->setContentSize({1280, 720});
        hiddenPanel->setVisible(false);
        root->addChild(hiddenPanel);
        hiddenPanel->addChild(button("F", {800, 200}));
        // E is hidden by its own flag while F stays visible itself and is hidden only through its
        // panel, so the tests cover both ways of being out of sight.
        layer->getWidgetByName("E")->setVisible(false);

        // A link goes one way, so each arrow pair in the sketch takes two calls. All buttons must
        // be in the layer by now, because link() looks up the `from` widget and uses it at once.
        // The `to` side is only a name, which is what lets D point at "Gone".
        link("A", FocusDirection::Right, "B");
        link("B", FocusDirection::Left, "A");
        link("B", FocusDirection::Right, "C");
        link("C", FocusDirection::Left, "B");
        link("A", FocusDirection::Down, "D");
        link("D", FocusDirection::Up, "A");
        link("B", FocusDirection::Down, "E");
        link("E", FocusDirection::Down, "D"); // passing over the hidden E lands on D
        link("C", FocusDirection::Down, "F");
        link("D", FocusDirection::Right, "Gone");
    }

    Button* button(const std::string& name, Vec2 at) {
        Button* b = Button::create();
        b->setName(name);
        b->setContentSize({160, 60});
        b->setPosition(at);
        return b;
    }

    void link(const std::string& from, FocusDirection direction, const std::string& to) {
        layer->getWidgetByName(from)->setFocusNeighbour(direction, to);
    }

    std::string focusedName() const {
        Widget* w = layer->getFocusedWidget();
        return w ? w->getName() : "(none)";
    }

    // The smallest box around every vertex drawn in the focus colour in the last frame.
    Rect focusFrameDrawn() const {
        // The bounds start inside out, minimum at the largest float and maximum at its negative,
        // so the first matching vertex sets all four sides.
        float minX = std::numeric_limits<float>::max(), minY = minX;
        float maxX = -minX, maxY = -minX;
        bool any = false;
        for (const NullRenderer::DrawCall& call : renderer.getLastFrameDrawCalls()) {
            for (const Vertex& v : call.vertices) {
                // Colour is the only thing that tells the frame from other drawing, so nothing
                // else in the scene may use kFocusColor, or the box would grow to include it.
                if (v.color == WidgetLayer::kFocusColor) {
                    any = true;
                    minX = std::min(minX, v.position.x);
                    maxX = std::max(maxX, v.position.x);
                    minY = std::min(minY, v.position.y);
                    maxY = std::max(maxY, v.position.y);
                }
            }
        }
        // With no matching vertex the inside-out bounds are dropped for an empty Rect; callers
        // read a width of 0 as "no frame drawn".
        return any ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{};
    }

    WidgetLayer* layer = nullptr;
    Layout* root = nullptr;
    Layout* hiddenPanel = nullptr;
};

struct FocusMove {
    const char* from;
    int code;
    const char* to;
};

TEST_F(WidgetLayerTest, ArrowsMoveTheFocusAlongTheNeighbours) {
    using namespace RemoteKey;
    const FocusMove moves[] = {
        {"A", kRightPressed, "B"},
        {"B", kRightPressed, "C"},
        {"C", kRightPressed, "C"}, // no neighbour: stays
        {"C", kLeftPressed, "B"},
        {"A", kLeftPressed, "A"},
        {"A", kDownPressed, "D"},
        {"D", kUpPressed, "A"},
        {"B", kDownPressed, "D"},  // E is hidden: on to E's own neighbour below
        {"C", kDownPressed, "C"},  // F's panel is hidden and F has no neighbour below
        {"D", kRightPressed, "D"}, // a neighbour that is not in the layer: stays
        {"A", kLeftReleased, "A"}, // releases and other codes do nothing
        {"A", 1, "A"},
    };
    for (const FocusMove& m : moves) {
        // Focus is set afresh for each row, so a row doesn't depend on where the one before it
        // ended. ASSERT stops the test if the start can't be focused, since the rows after it
        // would mean little.
        ASSERT_TRUE(layer->setFocusedWidgetByName(m.from));
        layer->onArrowPressed(m.code);
        EXPECT_EQ(focusedName(), m.to) << "from " << m.from << " with code " << m.code;
    }
}

TEST_F(WidgetLayerTest, FocusingAMissingNameLogsAndKeepsTheFocus) {
    layer->setFocusedWidgetByName("A");
    // Capturing starts after A is focused, so the line looked for can only come from the failed
    // call.
    LogCapture capture;
    EXPECT_FALSE(layer->setFocusedWidgetByName("Button_Nowhere"));
    EXPECT_EQ(focusedName(), "A");
    EXPECT_TRUE(capture.contains("Button_Nowhere"));
}

TEST_F(WidgetLayerTest, EnterAndCentrePressTheFocusedButtonLikeATap) {
    TouchJournal journal;
    layer->getWidgetByName("B")->addTouchEventListener(journal.listener());
    layer->setFocusedWidgetByName("B");

    layer->onEnterPressed();
    layer->onCenterPressed();
    // Each key call gives a full press, Began then Ended, with no separate release: two calls,
    // four events.
    EXPECT_EQ(journal.events,
              (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended,
                                           TouchEventType::Began, TouchEventType::Ended}));
}

TEST_F(WidgetLayerTest, AFocusedWidgetThatCannotTakeAPressIgnoresEnter) {
    TouchJournal hidden, untouchable;
    layer->getWidgetByName("F")->addTouchEventListener(hidden.listener());
    layer->getWidgetByName("A")->addTouchEventListener(untouchable.listener());
    layer->getWidgetByName("A")->setTouchEnabled(false);

    // F can hold the focus although its panel is hidden; the press is what gets refused. A is in
    // plain sight and is refused for its touch flag alone.
    layer->setFocusedWidgetByName("F");
    layer->onEnterPressed();
    layer->setFocusedWidgetByName("A");
    layer->onEnterPressed();
    EXPECT_TRUE(hidden.events.empty());
    EXPECT_TRUE(untouchable.events.empty());
}

TEST_F(WidgetLayerTest, KeysArriveThroughTheDispatcherOnlyWhileTheKeypadIsOn) {
    layer->setFocusedWidgetByName("A");
    // The keypad is still off here, so the dispatcher's key must leave the focus on A although A
    // has a right neighbour.
    KeypadDispatcher::getInstance().arrowPressed(RemoteKey::kRightPressed);
    EXPECT_EQ(focusedName(), "A");

    layer->setKeypadEnabled(true);
    KeypadDispatcher::getInstance().arrowPressed(RemoteKey::kRightPressed);
    EXPECT_EQ(focusedName(), "B");
    TouchJournal journal;
    // Listening starts once B has the focus, so the two events counted below, Began and Ended,
    // come from Enter alone.
    layer->getWidgetByName("B")->addTouchEventListener(journal.listener());
    KeypadDispatcher::getInstance().enterPressed();
    EXPECT_EQ(journal.events.size(), 2u);
}

TEST_F(WidgetLayerTest, TheFocusFrameOutlinesTheFocusedWidgetAndGoesWithItsPanel) {
    step();
    EXPECT_EQ(focusFrameDrawn().size.width, 0) << "nothing is focused yet";

    layer->setFocusedWidgetByName("A");
    step();
    // The frame's outer edge lies one margin plus one thickness outside the widget on every side,
    // so its left edge is 120 - grow and its right edge 280 + grow.
    const float grow = WidgetLayer::kFocusMargin + WidgetLayer::kFocusThickness;
    const Rect frame = focusFrameDrawn();
    // A covers x 120..280, y 470..530.
    EXPECT_FLOAT_EQ(frame.getMinX(), 120 - grow);
    EXPECT_FLOAT_EQ(frame.getMaxX(), 280 + grow);
    EXPECT_FLOAT_EQ(frame.getMinY(), 470 - grow);
    EXPECT_FLOAT_EQ(frame.getMaxY(), 530 + grow);

    layer->setFocusedWidgetByName("F"); // in the hidden panel
    step();
    EXPECT_EQ(focusFrameDrawn().size.width, 0);
    // The focus isn't set again here: F kept it while hidden, and showing the panel is enough to
    // bring the frame back.
    hiddenPanel->setVisible(true);
    step();
    EXPECT_GT(focusFrameDrawn().size.width, 0) << "the frame comes back with its panel";
}

TEST_F(WidgetLayerTest, TakesTouchesBeforeTheLayerItSitsIn) {
    std::vector<std::string> journal;
    auto* game = test::RecordingLayer::create(journal, "game");
    game->setTouchMode(TouchMode::OneByOne);
    game->setTouchPriority(5);
    game->setTouchEnabled(true);
    scene->addChild(game);
    WidgetLayer* inner = WidgetLayer::create();
    game->addChild(inner);
    Button* b = button("inner", {640, 360});
    inner->addWidget(b);
    TouchJournal taps;
    b->addTouchEventListener(taps.listener());

    // One less than the 5 given to the game layer; the lower number is served first, so the inner
    // layer sees a touch before its parent does.
    EXPECT_EQ(inner->getTouchPriority(), 4);
    // This point lies within the inner button, x 560..720, y 330..390, and clear of the buttons
    // from SetUp. The later tap at (100, 100) misses them all, D included, which starts at x 120.
    tap({640, 360});
    EXPECT_EQ(taps.events.size(), 2u);
    EXPECT_TRUE(journal.empty()) << "the button's touch does not reach the game layer";
    tap({100, 100});
    EXPECT_EQ(journal.size(), 2u) << "a touch on empty space does";
}

} // namespace
