/*
 * Checks that a slider's percent follows arrow keys, touches and direct calls, and that its
 * listener hears of the player's changes but not of those made by setPercent. SetUp puts a focused
 * slider on a running layer with named neighbours, and the listener appends the percent after each
 * event to a list. Keys go through the layer to the focused widget, so a test can tell from the
 * percent and the focused name whether the slider used a key or passed it on.
 */
#include "engine/ui/Slider.h"

#include "engine/input/RemoteKeys.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class SliderTest : public ui_fixture::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // 200 wide, so two units along the track make one percent.
        picture("bar.png", 200, 10);
        picture("ball.png", 30, 30);
        layer = stage();
        slider = Slider::create();
        slider->setName("Slider_SettingMusic");
        slider->loadBarTexture("bar.png");
        slider->loadSlidBallTexture("ball.png");
        slider->setPosition(640, 360); // the track covers x 540..740
        slider->addEventListener([this](Ref* sender, SliderEventType) {
            changes.push_back(static_cast<Slider*>(sender)->getPercent());
        });
        layer->addWidget(slider);
        // The buttons get no position; the neighbour links below find them by name.
        for (const char* name : {"Left", "Right", "Above"}) {
            Button* b = Button::create();
            b->setName(name);
            b->setContentSize({50, 50});
            layer->addWidget(b);
        }
        slider->setFocusNeighbour(FocusDirection::Left, "Left");
        slider->setFocusNeighbour(FocusDirection::Right, "Right");
        slider->setFocusNeighbour(FocusDirection::Up, "Above");
        layer->setFocusedWidget(slider);
    }

    // Needs a focused widget, which SetUp provides.
    std::string focused() const { return layer->getFocusedWidget()->getName(); }

    WidgetLayer* layer = nullptr;
    Slider* slider = nullptr;
    // Percent values in the order the listener heard them.
    std::vector<int> changes;
};

// changes lists one entry per real change, not per press: from 95 two presses to the right give
// 100 once, and from 100 one press gives nothing.
struct KeyCase {
    int start;
    int code;
    int presses;
    int percent;
    std::vector<int> changes;
};

TEST_F(SliderTest, InRemoteMode2LeftAndRightChangeThePercentByTen) {
    using namespace RemoteKey;
    const KeyCase cases[] = {
        {50, kRightPressed, 3, 80, {60, 70, 80}},
        {50, kLeftPressed, 2, 30, {40, 30}},
        {95, kRightPressed, 2, 100, {100}}, // stops at the end and says so once
        {5, kLeftPressed, 1, 0, {0}},
        {100, kRightPressed, 1, 100, {}},
    };
    slider->setRemoteMode(Widget::kRemoteModeAdjust);
    for (const KeyCase& c : cases) {
        slider->setPercent(c.start);
        // Drops what the previous case recorded, since all cases share one slider and one list.
        changes.clear();
        for (int i = 0; i < c.presses; ++i) {
            layer->onArrowPressed(c.code);
        }
        EXPECT_EQ(slider->getPercent(), c.percent) << "from " << c.start;
        EXPECT_EQ(changes, c.changes) << "from " << c.start;
        EXPECT_EQ(focused(), "Slider_SettingMusic") << "left and right stay on the slider";
    }
    layer->onArrowPressed(kUpPressed);
    EXPECT_EQ(focused(), "Above") << "up and down still move the focus";
}

TEST_F(SliderTest, WithoutRemoteModeTheArrowsMoveTheFocusAway) {
    slider->setPercent(50);
    layer->onArrowPressed(RemoteKey::kRightPressed);
    EXPECT_EQ(focused(), "Right");
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, TouchingAndDraggingMoveTheBallToTheFinger) {
    // (590 - 540) / 200 is 25 percent; 740 is the right end, so 100.
    press({590, 360});
    EXPECT_EQ(slider->getPercent(), 25);
    drag({740, 362});
    EXPECT_EQ(slider->getPercent(), 100);
    drag({900, 362}); // beyond the end: held at 100, no new change
    lift({900, 362});
    EXPECT_EQ(changes, (std::vector<int>{25, 100}));

    // The bar reaches 5 above its middle and the ball 15, so a touch 10 above misses the bar's
    // picture but must still move the ball.
    press({540, 370}); // on the ball's height above the thin track, at the left end
    lift({540, 370});
    EXPECT_EQ(slider->getPercent(), 0);
}

// Out-of-range values are pulled to the nearest end, so 150 gives 100 and -5 gives 0.
TEST_F(SliderTest, SetPercentIsClampedAndReportsNothing) {
    slider->setPercent(30);
    EXPECT_EQ(slider->getPercent(), 30);
    slider->setPercent(150);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-5);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_TRUE(changes.empty());
}

} // namespace
