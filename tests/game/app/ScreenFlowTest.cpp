// The screens follow one another through the real scenes and the real keys: the logo, the
// title, the select screen, a battle, its statistics and the next level's battle, and back to
// the select screen from a battle's panels. After every switch nothing of the screen that was
// left may live on: no node of it runs, hears the remote, takes touches or is kept by anyone.

#include "Classes/app/LogoScene.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Player.h"
#include "Classes/screens/MainUILayer.h"
#include "Classes/screens/MainUIScene.h"
#include "Classes/screens/SelectUILayer.h"

#include "tests/support/GameTest.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/RemoteKeys.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <gmock/gmock.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace {

using engine::RemoteKey::kDownPressed;
using engine::RemoteKey::kRightPressed;
using test_support::GameTest;
using testing::IsEmpty;

std::string describe(const engine::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && readable ? readable.get() : typeid(node).name();
    if (!node.getName().empty()) {
        text += " \"" + node.getName() + "\"";
    }
    if (node.getTag() != engine::Node::kInvalidTag) {
        text += " tag " + std::to_string(node.getTag());
    }
    return text;
}

// Every node of a screen, held from before the screen is left. Once another screen runs,
// `letGo` checks that none of them runs or listens any more, then lets go of every node that
// only this record still holds (which frees what that node kept in turn) until none is left.
// A node that stays is kept alive by something outside the old screen.
class LeftScreen {
public:
    explicit LeftScreen(engine::Scene* screen) : screen(screen) { add(screen); }

    // Nodes that came on the screen since it was recorded (a later picture).
    void add(engine::Node* root) {
        if (!root) {
            return;
        }
        if (known.insert(root).second) {
            nodes.emplace_back(root);
        }
        for (engine::Node* child : root->getChildren()) {
            add(child);
        }
    }

    engine::Scene* scene() const { return screen; }

    // What is still alive of the screen; empty when it is all gone.
    std::vector<std::string> letGo() {
        std::vector<std::string> faults;
        for (const engine::RefPtr<engine::Node>& node : nodes) {
            // A node on stage has its whole subtree on stage: the top one says it all.
            const engine::Node* parent = node->getParent();
            if (node->isRunning() && !(known.count(parent) && parent->isRunning())) {
                faults.push_back(describe(*node) + " still runs");
            }
            if (node->getNumberOfRunningActions() > 0) {
                faults.push_back(describe(*node) + " still has actions");
            }
            if (auto* layer = dynamic_cast<engine::Layer*>(node.get())) {
                if (engine::KeypadDispatcher::getInstance().isRegistered(layer)) {
                    faults.push_back(describe(*node) + " still hears the remote");
                }
                if (engine::TouchDispatcher::getInstance().isRegistered(layer)) {
                    faults.push_back(describe(*node) + " still takes touches");
                }
            }
        }
        for (bool freed = true; freed;) {
            freed = false;
            for (engine::RefPtr<engine::Node>& node : nodes) {
                if (node && node->getReferenceCount() == 1) {
                    node.reset();
                    freed = true;
                }
            }
        }
        // Each node that stays is named once, at the top of what it keeps: the nodes under it
        // stay only because it does.
        std::unordered_set<const engine::Node*> staying;
        for (const engine::RefPtr<engine::Node>& node : nodes) {
            if (node) {
                staying.insert(node.get());
            }
        }
        for (const engine::RefPtr<engine::Node>& node : nodes) {
            const engine::Node* parent = node ? node->getParent() : nullptr;
            if (!node || staying.count(parent)) {
                continue;
            }
            std::string fault = describe(*node) + " is still held by " +
                                std::to_string(node->getReferenceCount() - 1) +
                                " references besides this record";
            if (parent) {
                fault += ", under " + describe(*parent);
            }
            faults.push_back(fault);
        }
        nodes.clear();
        known.clear();
        screen = nullptr;
        return faults;
    }

private:
    engine::Scene* screen;
    std::vector<engine::RefPtr<engine::Node>> nodes;
    std::unordered_set<const engine::Node*> known;
};

class ScreenFlowTest : public GameTest {
protected:
    // Steps until a screen other than `left` runs (at most `frames` steps), checks that nothing
    // of `left` lives on and runs the new screen one frame without it. The new screen's layer
    // as `Next`, or null when no switch came or another screen did.
    template <typename Next> Next* switchTo(LeftScreen& left, int frames = 3) {
        for (int i = 0; i < frames && runningScene() == left.scene(); ++i) {
            step();
        }
        if (runningScene() == left.scene()) {
            ADD_FAILURE() << "the screen was not left within " << frames << " frames";
            return nullptr;
        }
        EXPECT_THAT(left.letGo(), IsEmpty());
        step();
        return runningLayerAs<Next>();
    }

    static std::string focusName(engine::ui::WidgetLayer* ui) {
        engine::ui::Widget* focused = ui ? ui->getFocusedWidget() : nullptr;
        return focused ? focused->getName() : "<no focus>";
    }

    // Enter on the title: the select screen, with the focus on its first tab.
    SelectUILayer* selectByEnter() {
        LeftScreen title(runningScene());
        enterPressed();
        auto* select = switchTo<SelectUILayer>(title);
        if (select) {
            EXPECT_EQ(focusName(select->uiLayer), "Button_BaseCorvaneLab");
        }
        return select;
    }

    // Down to the hangar's arrows, down to the play button, enter: a battle on the shown plane
    // and level.
    CGameLayer* battleByKeys(SelectUILayer* select) {
        arrowPressed(kDownPressed);
        EXPECT_EQ(focusName(select->uiLayer), "Button_PlaneLeft");
        arrowPressed(kDownPressed);
        EXPECT_EQ(focusName(select->uiLayer), "Button_BasePlay");
        LeftScreen hangar(runningScene());
        enterPressed();
        auto* battle = switchTo<CGameLayer>(hangar);
        if (battle) {
            EXPECT_EQ(runningScene()->getChildByTag(CGameLayer::kTag), battle);
            EXPECT_EQ(battleLayer(), battle);
        }
        return battle;
    }

    // Steps until the battle's craft has flown in and can be hit.
    void waitForTheCraft(CGameLayer* battle) {
        for (int i = 0; i < 240 && battle->getPlayer()->state != 2; ++i) {
            step();
        }
        ASSERT_EQ(battle->getPlayer()->state, 2);
    }

    // Calls the boss at once and shoots it down as soon as it can be hit, the craft too tough
    // to be lost meanwhile; then steps through the landing to the statistics.
    void winTheLevel(CGameLayer* battle) {
        battle->getPlayer()->stats.health = 1'000'000'000;
        battle->levelClock = battle->bossTime;
        step();
        ASSERT_EQ(battle->battleState, 3);
        ASSERT_EQ(battle->getBossEnemyArray().size(), 1u);
        auto* boss = dynamic_cast<CBoss*>(battle->getBossEnemyArray().front());
        ASSERT_NE(boss, nullptr);
        for (int i = 0; i < 600 && !boss->isCheck(); ++i) {
            step();
        }
        ASSERT_TRUE(boss->isCheck()) << "the boss never came within reach";
        boss->underAttack(boss->hp + 1);
        for (int i = 0; i < 60 * 20 && battle->battleState != 8; ++i) {
            step();
        }
        ASSERT_EQ(battle->battleState, 8) << "the level did not end on its statistics";
    }
};

TEST_F(ScreenFlowTest, FromTheLogoThroughTheTitleAndTheHangarToTheNextLevelsBattle) {
    ASSERT_TRUE(boot());
    step();
    ASSERT_NE(runningLayerAs<CLogoScene>(), nullptr);
    LeftScreen logo(runningScene());
    // The logo leads on by itself once its third picture has played.
    for (int i = 0; i < 60 * 10 && CLogoScene::getStepCounter() < 3; ++i) {
        step();
    }
    logo.add(runningScene());
    auto* title = switchTo<CMainUILayer>(logo);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(runningScene()->getChildByTag(1000), title);

    SelectUILayer* select = selectByEnter();
    ASSERT_NE(select, nullptr);
    CGameLayer* battle = battleByKeys(select);
    ASSERT_NE(battle, nullptr);
    const CGlobalData& data = CGlobalData::getSingleton();
    EXPECT_EQ(data.selectedPlaneId, 0);
    EXPECT_EQ(battle->levelId, 1) << "the hangar starts on the first level";
    EXPECT_EQ(battle->battleState, 2);

    ASSERT_NO_FATAL_FAILURE(waitForTheCraft(battle));
    ASSERT_NO_FATAL_FAILURE(winTheLevel(battle));
    engine::ui::Widget* statistics = battle->uiLayer->getWidgetByName("Panel_Statistics");
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->isVisible());
    EXPECT_EQ(focusName(battle->uiLayer), "Button_StatisticsMainMenu");

    // Right past "replay" to "next level", and enter.
    arrowPressed(kRightPressed);
    arrowPressed(kRightPressed);
    EXPECT_EQ(focusName(battle->uiLayer), "Button_StatisticsNextLevel");
    LeftScreen won(runningScene());
    enterPressed();
    CGameLayer* next = switchTo<CGameLayer>(won);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(runningScene()->getChildByTag(CGameLayer::kTag), next);
    EXPECT_EQ(battleLayer(), next);
    EXPECT_EQ(next->levelId, 2);
    EXPECT_EQ(data.selectedPlaneId, 0);

    // The new battle flies its level from the start.
    const float clock = next->levelClock;
    runSeconds(1.0);
    EXPECT_EQ(next->battleState, 2);
    EXPECT_GT(next->levelClock, clock);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
}

// Both panels that pause the battle lead back to the select screen, by the remote or by a
// touch on their button; the select screen runs again and starts the next battle.
TEST_F(ScreenFlowTest, TheStopAndResurrectionPanelsLeadBackToAWorkingSelectScreen) {
    enum class Panel { Stop, Resurrection };
    struct Case {
        Panel panel;
        bool byTouch;
        const char* focusFirst;
        const char* exit;
    };
    const Case cases[] = {
        {Panel::Stop, false, "Button_StopReturn", "Button_StopMainMenu"},
        {Panel::Stop, true, "Button_StopReturn", "Button_StopMainMenu"},
        {Panel::Resurrection, false, "Button_Resurgence", "Button_ResurgenceMain"},
        {Panel::Resurrection, true, "Button_Resurgence", "Button_ResurgenceMain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exit << (c.byTouch ? " touched" : " by the remote"));
        runScene(CMainUIScene::scene());
        SelectUILayer* select = selectByEnter();
        ASSERT_NE(select, nullptr);
        CGameLayer* battle = battleByKeys(select);
        ASSERT_NE(battle, nullptr);
        ASSERT_NO_FATAL_FAILURE(waitForTheCraft(battle));

        if (c.panel == Panel::Stop) {
            backPressed();
            ASSERT_EQ(battle->battleState, 9);
        } else {
            CGlobalData::getSingleton().lifeNum = 0;
            battle->getPlayer()->underAttack(1'000'000);
            for (int i = 0; i < 300 && battle->battleState != 10; ++i) {
                step();
            }
            ASSERT_EQ(battle->battleState, 10);
        }
        ASSERT_TRUE(engine::Director::getInstance().isPaused());
        EXPECT_EQ(focusName(battle->uiLayer), c.focusFirst);

        LeftScreen left(runningScene());
        audio().clearCalls();
        if (c.byTouch) {
            engine::ui::Widget* exit = battle->uiLayer->getWidgetByName(c.exit);
            ASSERT_NE(exit, nullptr);
            ASSERT_NE(exit->getParent(), nullptr);
            tap(exit->getParent()->convertToWorldSpace(exit->getPosition()));
        } else {
            arrowPressed(kRightPressed);
            ASSERT_EQ(focusName(battle->uiLayer), c.exit);
            enterPressed();
        }
        select = switchTo<SelectUILayer>(left);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(battleLayer(), nullptr);
        EXPECT_FALSE(engine::Director::getInstance().isPaused());
        EXPECT_TRUE(audio().hasCall("playBackgroundMusic sounds/UIMusic.ogg loop"));

        // The select screen is itself again: the keys walk the hangar to the next battle.
        EXPECT_EQ(focusName(select->uiLayer), "Button_BaseCorvaneLab");
        CGameLayer* again = battleByKeys(select);
        ASSERT_NE(again, nullptr);
        runFrames(30);
        EXPECT_EQ(again->battleState, 2);
        EXPECT_GT(again->levelClock, 0.0f);
    }
}

} // namespace
