/*
 * Drives the select screen as a player would, by taps, remote keys and a few direct handler calls,
 * and checks which panel shows, which widgets take touch and where the focus lands. A test builds
 * the screen with startSelect, setting CGlobalData beforehand where the starting state matters,
 * then finds widgets by name and compares them with the layer's own indices. CGlobalData and
 * UserDefault outlive a single layer, so the option tests read both back to see what was kept. Raw
 * key and touch input is followed by step() before anything is checked.
 */
#include "tests/game/screens/SelectScreenFixture.h"

#include "Classes/app/ProcessState.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using engine::ui::FocusDirection;
using engine::ui::TouchEventType;
using engine::ui::Widget;

// Arrow codes handed to arrowPressed. None of them is 0, which leaves 0 free to mean enter in the
// table that walks the screen.
constexpr int kLeft = 5;
constexpr int kUp = 6;
constexpr int kRight = 7;
constexpr int kDown = 8;

class SelectUIPanelsTest : public SelectScreenFixture {
protected:
    Widget* focused(SelectUILayer* layer) const { return layer->uiLayer->getFocusedWidget(); }
    std::string focusedName(SelectUILayer* layer) const {
        Widget* w = focused(layer);
        return w ? w->getName() : "<none>";
    }
    // Presses the named widget as the remote does: focus on it, then enter.
    void pressByRemote(SelectUILayer* layer, const char* name) {
        Widget* target = widget(layer, name);
        // A fatal assertion inside a helper returns from the helper alone: the calling test runs
        // on, with the press not made.
        ASSERT_NE(target, nullptr) << name;
        // The focus is set directly, so the press works from wherever the focus was. Whether the
        // arrows can reach the widget is the business of the walking tests further down.
        layer->uiLayer->setFocusedWidget(target);
        enterPressed();
        step();
    }
    // The frames a level page shows: its boss, and the lock on a level not reached yet.
    static std::vector<std::string> pageFrames(SelectUILayer* layer, int level) {
        // Names are collected in child order, so the comparison also fixes the order: the boss
        // first, then the lock. A missing page gives an empty list, which can't equal an expected
        // list because that holds at least the boss.
        std::vector<std::string> frames;
        engine::ui::Layout* page = layer->levelPageView->getPage(level);
        if (!page) {
            return frames;
        }
        for (engine::Node* child : page->getChildren()) {
            // Children that are not images are passed over and don't count as frames.
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(child)) {
                frames.push_back(image->getPicture().getName());
            }
        }
        return frames;
    }
    static std::string bossName(SelectUILayer* layer) {
        // A dynamic_cast of null is null, so a missing widget and one of another type both end in
        // the placeholder text, and the comparison fails without a crash.
        auto* image = dynamic_cast<engine::ui::ImageView*>(widget(layer, "Image_BossName"));
        return image ? image->getPicture().getName() : "<no Image_BossName>";
    }
    // Null when the name is missing or belongs to something other than a slider; callers assert on
    // the result before using it.
    static engine::ui::Slider* slider(SelectUILayer* layer, const char* name) {
        return dynamic_cast<engine::ui::Slider*>(widget(layer, name));
    }
    static std::string volumeText(float volume) {
        char text[32];
        // Six significant digits hide the rounding of the float: 0.65f widened to double is about
        // 0.64999998, and prints as "0.65". The text has to match the audio backend's recorded
        // call character for character.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
        return text;
    }
};

TEST_F(SelectUIPanelsTest, LevelPagesCarryALockOnEveryLevelNotReachedYet) {
    // The first level alone, a middle one and the last: with five levels this gives four locks,
    // two locks and none.
    for (int levelUnlock : {0, 2, 4}) {
        SCOPED_TRACE(testing::Message() << "unlocked to " << levelUnlock);
        // Set before startSelect, because the locks are checked on the freshly built pages.
        CGlobalData::getSingleton().levelUnlock = levelUnlock;
        SelectUILayer* layer = startSelect();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->levelPageView, nullptr);
        EXPECT_EQ(layer->levelPageView->getTag(), SelectUILayer::kLevelPageViewTag);
        EXPECT_EQ(layer->levelPageView->getParent(), widget(layer, "Page_Level"));
        EXPECT_FALSE(layer->levelPageView->isTouchEnabled()) << "only the arrows turn levels";
        // Fatal, since the loop below reads pages 0 to 4 by index.
        ASSERT_EQ(layer->levelPageView->getPageCount(), 5u);
        for (int level = 0; level < 5; ++level) {
            char boss[16];
            // Pages count from 0 and pictures from 1, in two digits: page 0 shows Boss01.png and
            // page 4 Boss05.png.
            std::snprintf(boss, sizeof boss, "Boss%02d.png", level + 1);
            std::vector<std::string> expected{boss};
            // levelUnlock is the index of the last level reached, not a count, hence the strict
            // comparison. With 2, pages 0 to 2 show the boss alone and pages 3 and 4 add the lock.
            if (level > levelUnlock) {
                expected.emplace_back("Planelock.png");
            }
            EXPECT_EQ(pageFrames(layer, level), expected) << "level " << level + 1;
        }
        // The screen opens on the first level however many are unlocked.
        EXPECT_EQ(bossName(layer), "BossName1.png");
        EXPECT_FALSE(log().contains("==NULL"));
    }
}

TEST_F(SelectUIPanelsTest, TheTabsSwapTheHangarAndTheLevelPanel) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    tapWidget(widget(layer, "Button_BaseLevelSelect"));
    // These two pointers are used again after the second tab switch, so the test relies on the
    // tabs hiding and showing the same panels rather than rebuilding them.
    Widget* planes = widget(layer, "Panel_PlaneSelect");
    Widget* levels = widget(layer, "Panel_LevelSelect");
    EXPECT_FALSE(planes->isVisible());
    // Hiding is not enough: the panel, its arrows and its pages must also stop taking touch,
    // because the two panels' arrows share the same place on the screen.
    EXPECT_FALSE(planes->isTouchEnabled());
    EXPECT_FALSE(widget(layer, "Button_PlaneLeft")->isTouchEnabled());
    EXPECT_FALSE(layer->planePageView->getPage(0)->isTouchEnabled());
    EXPECT_TRUE(levels->isVisible());
    EXPECT_TRUE(levels->isTouchEnabled());
    EXPECT_TRUE(widget(layer, "Button_LevelRight")->isTouchEnabled());
    EXPECT_TRUE(layer->levelPageView->getPage(0)->isTouchEnabled());

    // The level arrows sit where the plane arrows do, and only they take the touch now.
    tapWidget(widget(layer, "Button_LevelRight"));
    EXPECT_EQ(layer->levelIndex, 1);
    // This tap aims at the hidden plane arrow's position and lands on the level arrow above it, so
    // levelIndex goes from 1 to 2 while planeIndex stays 0.
    tapWidget(widget(layer, "Button_PlaneRight"));
    EXPECT_EQ(layer->levelIndex, 2);
    EXPECT_EQ(layer->planeIndex, 0);

    tapWidget(widget(layer, "Button_BaseCorvaneLab"));
    EXPECT_TRUE(planes->isVisible());
    EXPECT_TRUE(widget(layer, "Button_PlaneLeft")->isTouchEnabled());
    EXPECT_TRUE(layer->planePageView->getPage(0)->isTouchEnabled());
    EXPECT_FALSE(levels->isVisible());
    EXPECT_FALSE(widget(layer, "Button_LevelRight")->isTouchEnabled());
    EXPECT_FALSE(layer->levelPageView->getPage(0)->isTouchEnabled());
    EXPECT_EQ(layer->levelIndex, 2) << "the chosen level stays chosen";
}

TEST_F(SelectUIPanelsTest, LevelArrowsStopAtTheFirstAndLastLevelAndNameTheBoss) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    // Calls the handler directly with no sender, bypassing touch and focus. At index 0 a step to
    // the left must leave both the index and the shown page alone.
    layer->scrollLevelToLeft(nullptr, TouchEventType::Ended);
    EXPECT_EQ(layer->levelIndex, 0);
    EXPECT_EQ(layer->levelPageView->getCurPageIndex(), 0);
    // Four steps take the index from 0 to the last level, 4. The name picture counts from 1, so
    // index 1 shows BossName2.png.
    for (int level = 1; level <= 4; ++level) {
        layer->scrollLevelToRight(nullptr, TouchEventType::Ended);
        EXPECT_EQ(layer->levelIndex, level);
        EXPECT_EQ(bossName(layer), "BossName" + std::to_string(level + 1) + ".png");
    }
    // One step past the end: index, page and boss name must all stay on the fifth level.
    layer->scrollLevelToRight(nullptr, TouchEventType::Ended);
    EXPECT_EQ(layer->levelIndex, 4);
    EXPECT_EQ(layer->levelPageView->getCurPageIndex(), 4);
    EXPECT_EQ(bossName(layer), "BossName5.png");
    // Only a completed press turns the page.
    layer->scrollLevelToLeft(nullptr, TouchEventType::Began);
    layer->scrollLevelToLeft(nullptr, TouchEventType::Cancelled);
    EXPECT_EQ(layer->levelIndex, 4);
}

TEST_F(SelectUIPanelsTest, PlayOnALockedLevelDoesNothingAndOnAReachedOneStartsIt) {
    // Indices 0 and 1 may be played; index 2, the third level, is the first locked one.
    CGlobalData::getSingleton().levelUnlock = 1;
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    pressByRemote(layer, "Button_BaseLevelSelect");
    // Two presses move the index from 0 to 2, one past levelUnlock. The arrows do turn to locked
    // levels; it is play that refuses them.
    pressByRemote(layer, "Button_LevelRight");
    pressByRemote(layer, "Button_LevelRight");
    ASSERT_EQ(layer->levelIndex, 2);
    pressByRemote(layer, "Button_BasePlay");
    EXPECT_EQ(runningLayerAs<SelectUILayer>(), layer) << "level 3 is locked";

    pressByRemote(layer, "Button_LevelLeft");
    ASSERT_EQ(layer->levelIndex, 1);
    pressByRemote(layer, "Button_BasePlay");
    // Null here means the running layer is no longer the select screen, so play has left it.
    EXPECT_EQ(runningLayerAs<SelectUILayer>(), nullptr);
    // The level data counts from 1 while levelIndex counts from 0, so index 1 starts level 2.
    EXPECT_EQ(CGlobalData::getSingleton().getCurLevelData().level, 2);
}

TEST_F(SelectUIPanelsTest, SlidersAreHeardAndKeptAsTheyMoveAndClosingSavesEveryOption) {
    CGlobalData& data = CGlobalData::getSingleton();
    // Two different values, so sliders wired to the wrong volume would show. Both are exact in a
    // float and give whole percents, 25 and 75.
    data.musicVolume = 0.25f;
    data.fxVolume = 0.75f;
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    engine::ui::Slider* music = slider(layer, "Slider_SettingMusic");
    engine::ui::Slider* effects = slider(layer, "Slider_SettingEffect");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(music->getPercent(), 25);
    EXPECT_EQ(effects->getPercent(), 75);
    // In this mode a left press changes the slider's value instead of moving the focus, as the
    // effects slider shows below.
    EXPECT_EQ(music->getRemoteMode(), Widget::kRemoteModeAdjust);
    EXPECT_EQ(effects->getRemoteMode(), Widget::kRemoteModeAdjust);
    Widget* panel = widget(layer, "Panel_Setting");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(music->isTouchEnabled()) << "a closed panel takes no touch";

    tapWidget(widget(layer, "Button_BaseSetting"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(music->isTouchEnabled());
    EXPECT_EQ(focusedName(layer), "Button_SettingClose");

    // A touch near the right end of the music slider.
    audio().clearCalls();
    const engine::Size size = music->getContentSize();
    // The point lies at nine tenths of the width and half the height in the slider's own space,
    // then is converted to world space for the tap. The slider should jump from 25 to 90.
    tap(music->convertToWorldSpace(engine::Vec2{size.width * 0.9f, size.height / 2}));
    step();
    // The float comparisons below are exact, so the expected value is worked out in float from the
    // percent: 90 / 100.0f.
    const float musicVolume = static_cast<float>(music->getPercent()) / 100.0f;
    EXPECT_EQ(music->getPercent(), 90);
    EXPECT_EQ(data.musicVolume, musicVolume);
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // Read while the panel is still open: the value reaches the store as the slider moves, without
    // waiting for the close.
    EXPECT_EQ(store.getFloatForKey("MusicValue"), musicVolume);
    EXPECT_TRUE(audio().hasCall("setBackgroundMusicVolume " + volumeText(musicVolume)));

    // The remote's left on the focused effects slider turns it down a step.
    layer->uiLayer->setFocusedWidget(effects);
    arrowPressed(kLeft);
    step();
    EXPECT_EQ(focusedName(layer), "Slider_SettingEffect") << "the slider took the key";
    // One press takes off 10: 75 becomes 65.
    EXPECT_EQ(effects->getPercent(), 65);
    EXPECT_EQ(data.fxVolume, 0.65f);
    EXPECT_EQ(store.getFloatForKey("FXValue"), 0.65f);
    EXPECT_TRUE(audio().hasCall("setEffectsVolume " + volumeText(0.65f)));

    // An option changed elsewhere goes to disk with the volumes when the panel closes.
    data.musicOff = true;
    // musicOff was set straight on the data, with no slider or button handler involved, so closing
    // the panel is what has to write it.
    tapWidget(widget(layer, "Button_SettingClose"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->isTouchEnabled());
    EXPECT_FALSE(music->isTouchEnabled());
    // Closing hands the focus back to the button that opened the panel.
    EXPECT_EQ(focusedName(layer), "Button_BaseSetting");

    // Imitates a restart. The store is read from disk first and the game state reset after it, so
    // the new singleton takes its values from what was saved and not from memory.
    store.reload();
    resetProcessWideGameState();
    const CGlobalData& restarted = CGlobalData::getSingleton();
    EXPECT_EQ(restarted.musicVolume, musicVolume);
    EXPECT_EQ(restarted.fxVolume, 0.65f);
    EXPECT_TRUE(restarted.musicOff);
}

TEST_F(SelectUIPanelsTest, TheDelayBoxTogglesOnACompletedTouchOnly) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    Widget* mark = widget(layer, "CheckBoxTag");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getParent(), widget(layer, "Panel_Setting"));
    EXPECT_FALSE(mark->isVisible());
    tapWidget(widget(layer, "Button_BaseSetting"));
    Widget* box = widget(layer, "Button_SettingIsDelayState");
    // Taken once the panel is open and reused for each touch below.
    const engine::Vec2 onBox = screenPoint(box);

    // One finger's press on the box: completed means it is lifted where it went down, otherwise it
    // slides away first.
    struct Touch {
        const char* what;
        bool completed;
        bool expected; // the flag afterwards
    };
    // The rows run in order and each starts from the flag the row before left: false, true, true,
    // false, false. A slid-off touch is thus tried once with the flag on and once with it off.
    const Touch touches[] = {
        {"a tap", true, true},
        {"a touch slid off the box", false, true},
        {"another tap", true, false},
        {"a touch slid off again", false, false},
    };
    CGlobalData& data = CGlobalData::getSingleton();
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.what);
        audio().clearCalls();
        // Down, move and up each get their own step, so the box sees three separate phases. A
        // completed touch moves too, but to the same point.
        touchBegan(0, onBox);
        step();
        const engine::Vec2 liftedAt =
            t.completed ? onBox : engine::Vec2{onBox.x + 400.0f, onBox.y - 200.0f};
        touchMoved(0, liftedAt);
        step();
        touchEnded(0, liftedAt);
        step();
        EXPECT_EQ(data.isDelayState, t.expected);
        EXPECT_EQ(mark->isVisible(), t.expected);
        // The calls were cleared at the start of this row, so the count covers this touch alone.
        EXPECT_EQ(audio().countCalls("playEffect"), 0u) << "the box makes no click";
        // The panel has not been closed, so a flag found after the reload must have been written
        // by the touch itself.
        engine::UserDefault::getInstance().reload();
        EXPECT_EQ(engine::UserDefault::getInstance().getBoolForKey("isDelayState"), t.expected)
            << "kept on disk at once";
    }

    // Built again, the screen shows the saved flag.
    SelectUILayer* again = startSelect();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(widget(again, "CheckBoxTag")->isVisible());
    // Set on the singleton without touching the store, where the last touch left false. The mark
    // on a newly built screen follows CGlobalData.
    data.isDelayState = true;
    SelectUILayer* third = startSelect();
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(widget(third, "CheckBoxTag")->isVisible());
}

TEST_F(SelectUIPanelsTest, TheRankingTabShowsTheUnopenedNoticeUntilContinued) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    Widget* panel = widget(layer, "Panel_Unopened");
    Widget* continueButton = widget(layer, "Button_UnopenedContinue");
    EXPECT_FALSE(continueButton->isVisible());
    EXPECT_FALSE(continueButton->isTouchEnabled());

    // Drops the calls made so far, so the count of one below belongs to this press.
    audio().clearCalls();
    pressByRemote(layer, "Button_BaseRankingList");
    EXPECT_EQ(audio().countCalls("playEffect sounds/Button.ogg"), 1u);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(continueButton->isVisible());
    EXPECT_TRUE(continueButton->isTouchEnabled());
    EXPECT_EQ(focusedName(layer), "Button_UnopenedContinue");

    tapWidget(continueButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(continueButton->isVisible());
    EXPECT_FALSE(continueButton->isTouchEnabled());
    // The focus goes to the hangar tab, not back to the ranking button that opened the notice; the
    // settings panel, by contrast, returns it to its opener.
    EXPECT_EQ(focusedName(layer), "Button_BaseCorvaneLab");
}

TEST_F(SelectUIPanelsTest, BackOpensTheExitPanelOnceAndContinueRestoresTheFocus) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    Widget* panel = widget(layer, "Panel_Exit");
    // Puts the focus on a widget inside the hangar, so the return at the end can be told from a
    // fall back to a tab.
    layer->uiLayer->setFocusedWidget(widget(layer, "Button_PlaneRight"));

    backPressed();
    step();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(widget(layer, "Button_Exit")->isTouchEnabled());
    EXPECT_EQ(focusedName(layer), "Button_ExitContinue");

    // Back again while it asks changes nothing, not even the focus to go back to.
    arrowPressed(kRight);
    // Moves off the default choice, so a second back that opened the panel anew would show by
    // putting the focus on Button_ExitContinue again.
    step();
    EXPECT_EQ(focusedName(layer), "Button_Exit");
    // If this press stored the focus once more, the button to return to would become Button_Exit,
    // and the check for Button_PlaneRight after continuing would fail.
    backPressed();
    step();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(focusedName(layer), "Button_Exit");

    // Back to Button_ExitContinue before enter; from Button_Exit the same key would end the game.
    arrowPressed(kLeft);
    step();
    enterPressed();
    step();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->isTouchEnabled());
    EXPECT_FALSE(widget(layer, "Button_Exit")->isTouchEnabled());
    EXPECT_EQ(focusedName(layer), "Button_PlaneRight");
    // Continuing must not end the game. This is checked before Exit is tapped, while the flag can
    // still tell the two apart.
    EXPECT_FALSE(engine::Director::getInstance().hasEnded());

    // Exit ends the game.
    backPressed();
    step();
    tapWidget(widget(layer, "Button_Exit"));
    EXPECT_TRUE(engine::Director::getInstance().hasEnded());
}

// Each row starts from the focus the row before left, so rows can't be moved or dropped alone. Up
// from the play button goes to the hangar tab whatever the way down was: the walk comes down from
// the settings tab and still goes up to Button_BaseCorvaneLab.
TEST_F(SelectUIPanelsTest, TheRemoteWalksTheWholeScreen) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    struct Move {
        int key; // an arrow, or 0 for enter
        const char* focus;
    };
    // From the hangar tab through the tabs, into the hangar, the level panel and the settings.
    const Move walk[] = {
        {kRight, "Button_BaseLevelSelect"},
        {kRight, "Button_BaseRankingList"},
        {kRight, "Button_BaseSetting"},
        {kRight, "Button_BaseSetting"}, // nothing further right
        {kDown, "Button_BasePlay"},
        {kUp, "Button_BaseCorvaneLab"},
        {kDown, "Button_PlaneLeft"},
        {kRight, "Button_PlaneRight"},
        {kLeft, "Button_PlaneLeft"},
        {kDown, "Button_BasePlay"}, // plane 0 is free: no buy button between
        {kUp, "Button_BaseCorvaneLab"},
        {kRight, "Button_BaseLevelSelect"},
        {0, "Button_BaseLevelSelect"}, // opens the level panel
        {kDown, "Button_LevelLeft"},
        {kRight, "Button_LevelRight"},
        {kUp, "Button_BaseLevelSelect"},
        {kDown, "Button_LevelLeft"},
        {kDown, "Button_BasePlay"},
        {kUp, "Button_BaseCorvaneLab"},
        {kDown, "Button_BasePlay"}, // the hidden plane arrows are passed over
        {kUp, "Button_BaseCorvaneLab"},
        {kRight, "Button_BaseLevelSelect"},
        {kRight, "Button_BaseRankingList"},
        {kRight, "Button_BaseSetting"},
        {0, "Button_SettingClose"}, // opens the settings
        {kDown, "Slider_SettingMusic"},
        {kDown, "Slider_SettingEffect"},
        {kDown, "Button_SettingIsDelayState"},
        {kUp, "Slider_SettingEffect"},
        {kUp, "Slider_SettingMusic"},
        {kUp, "Button_SettingClose"},
        {0, "Button_BaseSetting"}, // closes them
    };
    int stepNumber = 0;
    for (const Move& move : walk) {
        // Rows are numbered from 1 in a failure. The checks are not fatal, so after one wrong move
        // later rows may fail as well; the first one reported is the one to look at.
        SCOPED_TRACE(testing::Message() << "move " << ++stepNumber << " to " << move.focus);
        if (move.key == 0) {
            enterPressed();
        } else {
            arrowPressed(move.key);
        }
        step();
        EXPECT_EQ(focusedName(layer), move.focus);
    }
    // The last enter closed the settings, while the level panel opened by the thirteenth move is
    // still showing: opening and closing the settings leaves the chosen tab alone.
    EXPECT_FALSE(widget(layer, "Panel_Setting")->isVisible());
    EXPECT_TRUE(widget(layer, "Panel_LevelSelect")->isVisible());
}

TEST_F(SelectUIPanelsTest, ALockedPlaneShowsItsBuyButtonBetweenTheArrowsAndPlay) {
    SelectUILayer* layer = startSelect();
    ASSERT_NE(layer, nullptr);
    // Plane 1 is locked at the start, unlike plane 0 in the walk above, so its buy button joins
    // the path of the focus.
    showPlane(layer, 1);
    layer->uiLayer->setFocusedWidget(widget(layer, "Button_PlaneRight"));
    // Starting from the right arrow, the focus goes to buy, play, hangar tab, left arrow, buy,
    // left arrow. Up is not the reverse of down: play skips the buy button on the way up, and buy
    // leads to the left arrow. The temporary vector lives until the loop ends, so the bindings
    // stay valid.
    for (const auto& [key, focus] :
         std::vector<std::pair<int, const char*>>{{kDown, "PlaneBuyButton"},
                                                  {kDown, "Button_BasePlay"},
                                                  {kUp, "Button_BaseCorvaneLab"},
                                                  {kDown, "Button_PlaneLeft"},
                                                  {kDown, "PlaneBuyButton"},
                                                  {kUp, "Button_PlaneLeft"}}) {
        arrowPressed(key);
        step();
        EXPECT_EQ(focusedName(layer), focus);
    }
}

} // namespace
