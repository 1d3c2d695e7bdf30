/*
 * Tests the title screen from its construction to the ways out of it: on to the select screen, or
 * out of the application through the pause panel. Each test starts the scene with startTitle,
 * sends touches or remote keys through the base fixture, and runs a frame or two before looking at
 * which layer is running. The panel decides who holds the remote's keys, the title layer or its
 * widget layer, and expectPanel checks that hand-over together with the visibility. Other tests
 * cover what the title does to shared state as it starts: the audio volumes, the random stream and
 * the cached layout.
 */
#include "Classes/data/GlobalData.h"
#include "Classes/screens/MainUILayer.h"
#include "Classes/screens/MainUIScene.h"
#include "Classes/screens/SelectUILayer.h"

#include "tests/support/GameTest.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::ui::FocusDirection;
using engine::ui::TouchEventType;
using engine::ui::Widget;
using test_support::GameTest;

class MainUILayerTest : public GameTest {
protected:
    // Replaces whatever scene is running, so it can be called again within a test for a fresh
    // title. Callers check the result for null before using it.
    CMainUILayer* startTitle() {
        runScene(CMainUIScene::scene());
        return runningLayerAs<CMainUILayer>();
    }
    static Widget* widget(CMainUILayer* layer, const char* name) {
        return layer->uiLayer->getWidgetByName(name);
    }
    // Tells whether a listener is registered for the remote's keys, which is how the tests see who
    // would receive a press.
    static bool keypadWith(engine::KeypadListener* listener) {
        return engine::KeypadDispatcher::getInstance().isRegistered(listener);
    }
    // The panel and each of its direct widgets are shown and touchable, or hidden and not.
    static void expectPanel(CMainUILayer* layer, bool shown) {
        Widget* panel = widget(layer, "Panel_Pause");
        // A failed ASSERT leaves this helper but not the test that called it, so the caller
        // carries on after the failure is recorded.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(layer->isPausePanelShown(), shown);
        EXPECT_EQ(panel->isVisible(), shown);
        EXPECT_EQ(panel->isTouchEnabled(), shown);
        // Without children the loop below would pass without having checked anything.
        ASSERT_FALSE(panel->getChildren().empty());
        for (engine::Node* child : panel->getChildren()) {
            auto* w = dynamic_cast<Widget*>(child);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->isVisible(), shown) << w->getName();
            EXPECT_EQ(w->isTouchEnabled(), shown) << w->getName();
        }
        // Whoever acts in this state holds the remote's keys, and only that one.
        EXPECT_EQ(keypadWith(layer->uiLayer), shown);
        EXPECT_EQ(keypadWith(layer), !shown);
    }
    // A volume as the recording backend writes it.
    static std::string volumeText(float volume) {
        char text[32];
        // The %g format drops trailing zeros: 0.25 becomes "0.25" and 1.0 becomes "1". The
        // expected calls have to be spelt in this way because they are compared as text.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
        return text;
    }
    // The first level's waves, comparable.
    static std::vector<std::tuple<int, float, float, float, int>> firstLevelWaves() {
        std::vector<std::tuple<int, float, float, float, int>> waves;
        // The waves are drawn from the random stream during this call, so the result depends on
        // the state of the stream at that moment. Seed again before comparing two calls.
        for (const FLY_DATA& d : CGlobalData::getSingleton().getLevelPlaneData(1)) {
            waves.emplace_back(static_cast<int>(d.attitude), d.pos.x, d.pos.y, d.time,
                               static_cast<int>(d.kind));
        }
        return waves;
    }
};

TEST_F(MainUILayerTest, BuildsTheTitleWithThePanelHiddenAndTheFocusOnContinue) {
    CMainUILayer* layer = startTitle();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTag(), 1000);
    // Messages about absent widgets end in this text, so its absence means that the title found
    // the widgets it looked for.
    EXPECT_FALSE(log().contains("==NULL"));

    ASSERT_NE(layer->uiLayer, nullptr);
    EXPECT_EQ(layer->uiLayer->getParent(), layer);
    EXPECT_EQ(layer->uiLayer->getZOrder(), 1);
    EXPECT_TRUE(layer->uiLayer->isVisible());
    EXPECT_FALSE(layer->uiLayer->isTouchEnabled()) << "touches belong to the title layer";
    ASSERT_NE(layer->rootLayout, nullptr);
    EXPECT_FALSE(layer->rootLayout->isTouchEnabled());
    EXPECT_EQ(layer->pausePanel, widget(layer, "Panel_Pause"));
    expectPanel(layer, false);
    EXPECT_TRUE(layer->isTouchEnabled());

    Widget* continueButton = widget(layer, "Button_PauseContinue");
    Widget* exitButton = widget(layer, "Button_PauseExit");
    ASSERT_NE(continueButton, nullptr);
    ASSERT_NE(exitButton, nullptr);
    // The focus is already on continue while the panel is hidden, so the first opening has a
    // button selected.
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), continueButton);
    EXPECT_EQ(continueButton->getFocusNeighbour(FocusDirection::Right), "Button_PauseExit");
    EXPECT_EQ(exitButton->getFocusNeighbour(FocusDirection::Left), "Button_PauseContinue");

    // The background fills the screen from its centre; the start picture sits under its frame.
    ASSERT_NE(layer->backgroundSprite, nullptr);
    EXPECT_EQ(layer->backgroundSprite->getZOrder(), 0);
    // This is the middle of the 1280 by 720 screen.
    EXPECT_EQ(layer->backgroundSprite->getPosition(), (engine::Vec2{640.0f, 360.0f}));
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(layer->backgroundSprite->isFrameDisplayed(
        frames.getSpriteFrameByName("BackGroundImage.png")));
    engine::Sprite* startPicture = nullptr;
    engine::Sprite* frameSprite = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            // The two pictures are told apart by their z-order alone: 49 for the start picture and
            // 50 for the frame drawn over it.
            if (sprite->getZOrder() == 49) {
                startPicture = sprite;
            } else if (sprite->getZOrder() == 50) {
                frameSprite = sprite;
            }
        }
    }
    ASSERT_NE(startPicture, nullptr);
    ASSERT_NE(frameSprite, nullptr);
    EXPECT_EQ(startPicture->getPosition(), (engine::Vec2{220.0f, 140.0f}));
    EXPECT_EQ(frameSprite->getPosition(), (engine::Vec2{220.0f, 140.0f}));
    EXPECT_TRUE(startPicture->isFrameDisplayed(frames.getSpriteFrameByName("MainSceneStart.png")));

    // The frame goes round its ten pictures, 0.04 s each, and is kept under "kuang".
    engine::Animation* kuang = engine::AnimationCache::getInstance().getAnimation("kuang");
    ASSERT_NE(kuang, nullptr);
    ASSERT_EQ(kuang->getFrames().size(), 10u);
    EXPECT_FLOAT_EQ(kuang->getDelayPerUnit(), 0.04f);
    std::set<const engine::SpriteFrame*> seen;
    // Ninety frames are 1.5 seconds, more than three rounds of 0.4 seconds. A picture stays up for
    // 0.04 seconds, about 2.4 frames, so sampling once a frame cannot skip one.
    for (int i = 0; i < 90; ++i) {
        // Sampled before the step, so the picture shown at the very start is recorded too.
        seen.insert(frameSprite->getSpriteFrame());
        step();
    }
    EXPECT_EQ(frameSprite->getNumberOfRunningActions(), 1u) << "the frame never stops";
    for (int f = 0; f < 10; ++f) {
        SCOPED_TRACE(f);
        // Frames are compared by address, so the sprite has to show the very frame objects held by
        // the cached animation.
        EXPECT_EQ(seen.count(kuang->getFrames()[static_cast<std::size_t>(f)].get()), 1u);
    }
}

// What leads on to the select screens, with the panel hidden and shown.
TEST_F(MainUILayerTest, TouchesAlwaysLeadOnAndCentreOrEnterOnlyWithoutThePanel) {
    enum class Input { Tap, Centre, Enter };
    struct Case {
        const char* name;
        bool panelShown;
        Input input;
        bool leaves;
    };
    const Case cases[] = {
        {"tap", false, Input::Tap, true},
        {"centre", false, Input::Centre, true},
        {"enter", false, Input::Enter, true},
        {"tap on the panel's continue button", true, Input::Tap, true},
        {"centre over the panel", true, Input::Centre, false},
        {"enter over the panel", true, Input::Enter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new title, because the one before may have ended on the select screen.
        CMainUILayer* layer = startTitle();
        ASSERT_NE(layer, nullptr);
        if (c.panelShown) {
            // The panel is opened through the back key, as a player would do it, and not by
            // setting its state.
            backPressed();
            ASSERT_TRUE(layer->isPausePanelShown());
        }
        switch (c.input) {
        case Input::Tap:
            // The same point serves both tap cases. With the panel hidden it is just a spot on the
            // title; with the panel shown it lies on the continue button, and the touch still
            // leads on.
            tap(engine::Vec2{500.0f, 290.0f});
            break;
        case Input::Centre:
            centerPressed();
            break;
        case Input::Enter:
            enterPressed();
            break;
        }
        // The change of scene is looked for after two frames, not straight after the input.
        runFrames(2);
        if (c.leaves) {
            EXPECT_NE(runningLayerAs<SelectUILayer>(), nullptr);
        } else {
            // Comparing the pointer shows that it is the same title and not a new one.
            EXPECT_EQ(runningLayer(), layer);
        }
    }
}

TEST_F(MainUILayerTest, BackOpensThePanelAndContinueClosesItAndGivesTheKeysBack) {
    CMainUILayer* layer = startTitle();
    ASSERT_NE(layer, nullptr);
    backPressed();
    expectPanel(layer, true);

    // The arrows move between the two buttons.
    arrowPressed(7);
    // Code 7 moves the focus right and code 5 moves it left, along the neighbour links set between
    // the two buttons.
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_PauseExit"));
    arrowPressed(5);
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_PauseContinue"));
    // Leaves the focus on exit on purpose. Otherwise the check after closing could not tell a
    // focus that was reset from one that never moved.
    arrowPressed(7);

    // Continue sounds on the touch down and closes on the touch up.
    audio().clearCalls();
    layer->onButton_PauseContinueCallBack(nullptr, TouchEventType::Began);
    EXPECT_EQ(audio().countCalls("playEffect sounds/Button.ogg"), 1u);
    EXPECT_TRUE(layer->isPausePanelShown());
    layer->onButton_PauseContinueCallBack(nullptr, TouchEventType::Ended);
    expectPanel(layer, false);
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_PauseContinue"))
        << "the next opening starts on continue";
    // Gives a scene change the time to show, so that staying on the title means something.
    runFrames(2);
    EXPECT_EQ(runningLayer(), layer);

    // Pressed by key too, and each key acts once: enter closes the panel and does not lead on.
    backPressed();
    expectPanel(layer, true);
    // The press goes to the focused continue button. The title gets its keys back while this same
    // press is handled, yet it must not take the press as its own and lead on.
    enterPressed();
    expectPanel(layer, false);
    runFrames(2);
    EXPECT_EQ(runningLayer(), layer);

    // The title has its keys back.
    enterPressed();
    runFrames(2);
    EXPECT_NE(runningLayerAs<SelectUILayer>(), nullptr);
}

TEST_F(MainUILayerTest, ExitEndsTheApplicationOnItsTouchUp) {
    CMainUILayer* layer = startTitle();
    ASSERT_NE(layer, nullptr);
    engine::Director& director = engine::Director::getInstance();
    layer->Button_PauseExitCallBack(nullptr, TouchEventType::Began);
    // One full frame after the touch down shows that the end is not merely delayed.
    step();
    EXPECT_FALSE(director.hasEnded());

    // Back, right to exit, enter.
    backPressed();
    arrowPressed(7);
    ASSERT_EQ(layer->uiLayer->getFocusedWidget(), widget(layer, "Button_PauseExit"));
    // One key press covers both touch down and touch up for the focused button, so it is enough to
    // end the application.
    enterPressed();
    step();
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(runningScene(), nullptr) << "the title was torn down";
    EXPECT_FALSE(step()) << "no frame runs after the end";
}

TEST_F(MainUILayerTest, MusicOffStartsTheMusicSilentAndEffectsKeepTheirVolume) {
    struct Case {
        bool musicOff;
        bool fxOff;
        float music;
        float fx;
    };
    const Case cases[] = {
        {false, false, 0.25f, 0.75f},
        {true, false, 0.25f, 0.75f},
        {true, true, 0.5f, 0.125f},
        {false, true, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music off " << c.musicOff << ", fx off " << c.fxOff);
        CGlobalData& data = CGlobalData::getSingleton();
        // The settings have to be in place before the title starts, because it applies them while
        // it is being built.
        data.musicOff = c.musicOff;
        data.fxOff = c.fxOff;
        data.musicVolume = c.music;
        data.fxVolume = c.fx;
        // Drops the calls of the case before, whose volumes would otherwise be mixed into this
        // one's list.
        audio().clearCalls();
        ASSERT_NE(startTitle(), nullptr);

        const std::string music = volumeText(c.music);
        const std::string fx = volumeText(c.fx);
        // The order matters. Both saved volumes are applied first, the music starts, and then the
        // music volume is set once more: to 0 when music is off, or to the same value again.
        const std::vector<std::string> volumeCalls = {
            "setBackgroundMusicVolume " + music,
            "setEffectsVolume " + fx,
            "playBackgroundMusic sounds/UIMusic.ogg loop",
            "setBackgroundMusicVolume " + (c.musicOff ? std::string("0") : music),
        };
        std::vector<std::string> seen;
        for (const std::string& call : audio().calls()) {
            // Keeps volume changes and the start of the music in the order they came, and leaves
            // out unrelated calls.
            if (call.starts_with("set") || call.starts_with("playBackgroundMusic")) {
                seen.push_back(call);
            }
        }
        EXPECT_EQ(seen, volumeCalls);
        engine::AudioEngine& audioEngine = engine::AudioEngine::getInstance();
        // Exact comparison works here because the volumes in the table, such as 0.125 and 0.75,
        // have an exact binary form.
        EXPECT_EQ(audioEngine.getBackgroundMusicVolume(), c.musicOff ? 0.0f : c.music);
        // Turning effects off does not change their volume: with fxOff set and a volume of 0.125,
        // the engine still reports 0.125.
        EXPECT_EQ(audioEngine.getEffectsVolume(), c.fx);
    }
}

// The title seeds the game's stream with the milliseconds of the time of day, so the clock's
// start decides the waves.
TEST_F(MainUILayerTest, TheClockAtTheTitleDecidesTheWaves) {
    struct Case {
        engine::TimeStamp start;
        long seed;
    };
    // A start is given in seconds and microseconds, and the seed is the whole milliseconds. 1,999
    // microseconds count as 1, so the second seed ends in 001, and 456,789 microseconds give the
    // 456 at the end of the third.
    const Case cases[] = {
        {{1'700'000'000, 0}, 1'700'000'000'000L},
        {{1'700'000'000, 1'999}, 1'700'000'000'001L},
        {{1'700'000'123, 456'789}, 1'700'000'123'456L},
    };
    std::vector<std::vector<std::tuple<int, float, float, float, int>>> drawn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        for (int run = 0; run < 2; ++run) {
            engine::Clock::reset(c.start);
            srand48(run + 17); // whatever came before the title does not matter
            ASSERT_NE(startTitle(), nullptr);
            // Read straight after the title starts, while the stream is where the title left it.
            // Any number drawn between the seeding and this line would shift the waves and break
            // the comparison below.
            const auto waves = firstLevelWaves();
            ASSERT_FALSE(waves.empty());
            srand48(c.seed);
            EXPECT_EQ(waves, firstLevelWaves()) << "run " << run;
            if (run == 0) {
                // The first run stores its waves and the second is held against them, although the
                // two began with different seeds.
                drawn.push_back(waves);
            } else {
                EXPECT_EQ(waves, drawn.back()) << "the same start, the same waves";
            }
        }
    }
    // Neighbouring starts must give different waves. The first two differ by a single millisecond.
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_NE(drawn[i], drawn[i - 1]) << "starts " << i - 1 << " and " << i;
    }
}

TEST_F(MainUILayerTest, MissingWidgetsAreLoggedAndTheTitleStillLeadsOn) {
    struct Case {
        const char* name;
        const char* layout;
        // These messages have to appear in the log. Others may appear beside them without failing
        // the case.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"no buttons",
         R"({"kind": "layout", "version": 1, "root": {"type": "Panel", "name": "Panel_MainRoot",
             "size": [1280, 720], "children": [{"type": "Panel", "name": "Panel_Pause",
             "size": [1280, 720], "visible": false}]}})",
         {"bool CMainUILayer::init(void) pButton_PauseContinue==NULL",
          "bool CMainUILayer::init(void) pButton_PauseExit==NULL"}},
        {"no panel",
         R"({"kind": "layout", "version": 1, "root": {"type": "Panel", "name": "Panel_MainRoot",
             "size": [1280, 720]}})",
         {"bool CMainUILayer::init(void) pPanel_Pause==NULL",
          "bool CMainUILayer::init(void) pButton_PauseContinue==NULL"}},
        {"not a layout",
         "{ broken",
         {"bool CMainUILayer::init(void) pUILayout==NULL",
          "bool CMainUILayer::init(void) pPanel_Pause==NULL"}},
    };
    const std::filesystem::path folder = dataFolder() / "layouts";
    std::filesystem::create_directories(folder / "UI/MainUI");
    // The folder is added as a search path so that the file written below is read in place of the
    // real layout of the same name.
    engine::FileUtils::getInstance().addSearchPath(folder.string(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the title reads it. Opening it again replaces the text of the case before.
        std::ofstream(folder / "UI/MainUI/MainUI.ExportJson") << c.layout;
        // The reader keeps what it has read, so without this the next title would be built from
        // the earlier layout.
        engine::ui::LayoutReader::getInstance().purge();
        log().clear();
        CMainUILayer* layer = startTitle();
        ASSERT_NE(layer, nullptr);
        for (const std::string& message : c.messages) {
            EXPECT_TRUE(log().contains(message)) << message;
        }
        // Back and continue are both tried with the panel or its buttons absent. They have to pass
        // without harm, and the tap after them must still lead on.
        backPressed();
        layer->onButton_PauseContinueCallBack(nullptr, TouchEventType::Ended);
        tap(engine::Vec2{640.0f, 360.0f});
        runFrames(2);
        EXPECT_NE(runningLayerAs<SelectUILayer>(), nullptr);
    }
    // Later screens read the real layout again.
    engine::ui::LayoutReader::getInstance().purge();
}

} // namespace
