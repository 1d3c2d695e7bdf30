/*
 * Checks the end of a level: the landing, the statistics panel with its stars, score bar, record,
 * time, kills and coins, and the buttons that lead on. The landing test lets the battle reach the
 * panel by itself; the others call scoreCurLevel() directly. That method reads its figures from
 * the CGlobalData singleton and the layer's start time, so a test sets them after startRange() and
 * before scoring. Saved results are then read back through UserDefault.
 */
#include "tests/game/objects/FiringRangeFixture.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/screens/SelectUILayer.h"

#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <string>

namespace {

using battle_test::FiringRangeFixture;
using engine::ui::TouchEventType;

class StatisticsTest : public FiringRangeFixture {
protected:
    // Star pictures have no name to search for, so they are recognised among the panel's direct
    // children as unnamed images at z order 0.
    static int starPictures(CGameLayer* layer) {
        int count = 0;
        for (engine::Node* child :
             layer->uiLayer->getWidgetByName("Panel_Statistics")->getChildren()) {
            // The && chain binds tighter than ?:, so all three conditions together decide between
            // adding 1 and 0.
            count += dynamic_cast<engine::ui::ImageView*>(child) && child->getZOrder() == 0 &&
                             child->getName().empty()
                         ? 1
                         : 0;
        }
        return count;
    }
    static int barPercent(CGameLayer* layer) {
        return dynamic_cast<engine::ui::LoadingBar*>(
                   layer->uiLayer->getWidgetByName("ProgressBar_StatisticsExperience"))
            ->getPercent();
    }
};

TEST_F(StatisticsTest, TheLandingEndsOnTheStatistics) {
    CGameLayer* layer = startRange(1);
    ASSERT_NE(layer, nullptr);
    // Setting the state by hand begins the landing without playing the level through. It lasts
    // between 2.4 and 2.6 s, after which state 8 shows the panel and the timer is back at zero.
    layer->battleState = 6;
    runSeconds(2.4);
    EXPECT_EQ(layer->battleState, 6);
    runSeconds(0.2);
    EXPECT_EQ(layer->battleState, 8);
    EXPECT_FLOAT_EQ(layer->landingTimer, 0.0f);
    EXPECT_TRUE(layer->uiLayer->getWidgetByName("Panel_Statistics")->isVisible());
    EXPECT_FALSE(layer->uiLayer->getWidgetByName("Label_BaseBombNum")->isVisible());
    // The panel must hand the focus to one of its buttons, here the main menu one.
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(),
              layer->uiLayer->getWidgetByName("Button_StatisticsMainMenu"));
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
}

TEST_F(StatisticsTest, StarsAndTheScoreBarFollowTheLevelsThresholds) {
    const LevelStar_Data row = CGlobalData::getSingleton().getLevelStarData(1);
    // The first case scores oneStar - 1, which would be negative if the threshold were zero.
    ASSERT_GT(row.oneStar, 0);
    struct Case {
        const char* name;
        int score;
        int stars;
    };
    // The scores sit on the edges: twoStar - 1 still earns one star and twoStar itself earns two,
    // so a threshold counts as reached when it is equalled.
    const Case cases[] = {{"nothing", row.oneStar - 1, 0},
                          {"one below two stars", row.twoStar - 1, 1},
                          {"exactly two stars", row.twoStar, 2},
                          {"far beyond three stars", 2 * row.threeStar, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameLayer* layer = startRange(1);
        ASSERT_NE(layer, nullptr);
        CGlobalData::getSingleton().score = c.score;
        // Read before scoring, because a score beyond threeStar is expected to leave the bar at
        // this value.
        const int barBefore = barPercent(layer);
        layer->scoreCurLevel();
        EXPECT_EQ(layer->stars, c.stars);
        EXPECT_EQ(starPictures(layer), c.stars);
        if (c.score > row.threeStar) {
            EXPECT_EQ(barPercent(layer), barBefore) << "past 100 percent the bar stays";
        } else {
            // The percentage is cut, not rounded: two thirds of threeStar gives 66, not 67.
            EXPECT_EQ(barPercent(layer),
                      static_cast<int>(static_cast<float>(c.score) /
                                       static_cast<float>(row.threeStar) * 100.0f));
        }
    }
}

TEST_F(StatisticsTest, OnlyAHigherScoreIsARecord) {
    struct Case {
        int score;
        bool record;
        const char* shown;
        int saved;
    };
    // Equalling the old 500 is no record, 501 is one and replaces it, and 20 leaves 500 both on
    // the panel and in storage.
    for (const Case& c :
         {Case{500, false, "500", 500}, Case{501, true, "501", 501}, Case{20, false, "500", 500}}) {
        SCOPED_TRACE(c.score);
        CGlobalData& data = CGlobalData::getSingleton();
        // The old record is put back for each case. Otherwise the 501 saved by the second case
        // would still stand when the third expects 500.
        data.saveLevelScoreVec({500, 0, 0, 0, 0});
        data.LevelScoreVecUpdate();
        CGameLayer* layer = startRange(1);
        ASSERT_NE(layer, nullptr);
        data.score = c.score;
        layer->scoreCurLevel();
        EXPECT_EQ(layer->isRecord, c.record);
        EXPECT_EQ(labelText(layer, "Label_StatisticsRecord"), c.shown);
        // The default of -1 tells a key that was never written from a saved score of 0.
        EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("Level1_MaxScore", -1),
                  c.saved);
        EXPECT_EQ(data.levelMaxScoreList.front(), c.saved);
    }
}

TEST_F(StatisticsTest, TimeKillsAndHitsAreShownInWholeNumbers) {
    struct Case {
        int seconds, kills, enemies, maxHit;
        const char *min, *sec, *percent;
    };
    // 125 s splits into 02 and 05, and 3600 s reads as 60 minutes because there is no hour field.
    // Two kills of three give 66%, cut from 66.67, and a level without enemies must show 0%
    // instead of dividing by zero.
    const Case cases[] = {{125, 2, 3, 7, "02", "05", "66%"},
                          {59, 0, 0, 0, "00", "59", "0%"},
                          {3600, 30, 30, 12, "60", "00", "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        CGameLayer* layer = startRange(1);
        ASSERT_NE(layer, nullptr);
        CGlobalData& data = CGlobalData::getSingleton();
        data.killNum = c.kills;
        data.enemyNum = c.enemies;
        data.maxHitCount = c.maxHit;
        const engine::TimeStamp now = engine::Clock::now();
        // Moving the start back makes the battle look c.seconds long without waiting. Scoring
        // follows at once, so the elapsed time does not run into the next whole second.
        layer->battleStartTime = engine::TimeStamp{now.seconds - c.seconds, now.microseconds};
        layer->scoreCurLevel();
        EXPECT_EQ(labelText(layer, "Label_StatisticsTimeMinNum"), c.min);
        EXPECT_EQ(labelText(layer, "Label_StatisticsTimeSecNum"), c.sec);
        EXPECT_EQ(labelText(layer, "Label_StatisticsKillPercentage"), c.percent);
        EXPECT_EQ(labelText(layer, "Label_StatisticsMaxHit"), std::to_string(c.maxHit));
    }
}

TEST_F(StatisticsTest, TheCoinsAreSavedAndOnlyWholeCoinsGoOn) {
    CGameLayer* layer = startRange(1);
    ASSERT_NE(layer, nullptr);
    CGlobalData& data = CGlobalData::getSingleton();
    data.goldCoins = 12.7f;
    layer->scoreCurLevel();
    // The saved amount keeps its fraction while the running total drops to 12, so saving has to
    // happen before the total is cut.
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance().getFloatForKey("GoldCoins", 0.0f), 12.7f);
    EXPECT_EQ(data.goldCoins, 12.0f);
}

TEST_F(StatisticsTest, TheButtonsLeadOn) {
    struct Case {
        int level;
        void (CGameLayer::*button)(engine::Ref*, TouchEventType);
        int nextLevel; // 0: the select screens
    };
    // Level 5 is the end of the row: both the next-level and the replay button lead from it to
    // level 1, while replaying level 2 stays on 2.
    const Case cases[] = {
        {4, &CGameLayer::onButton_StatisticsNextLevelCallBack, 5},
        {5, &CGameLayer::onButton_StatisticsNextLevelCallBack, 1},
        {2, &CGameLayer::onButton_StatisticsReplayCallBack, 2},
        {5, &CGameLayer::onButton_StatisticsReplayCallBack, 1},
        {3, &CGameLayer::onButton_StatisticsMainMenuCallBack, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " -> " << c.nextLevel);
        CGameLayer* layer = startRange(c.level);
        ASSERT_NE(layer, nullptr);
        layer->scoreCurLevel();
        (layer->*c.button)(nullptr, TouchEventType::Ended);
        // The scene changes during a step, so the running layer is looked up only afterwards.
        step();
        if (c.nextLevel == 0) {
            EXPECT_NE(runningLayerAs<SelectUILayer>(), nullptr);
            continue;
        }
        CGameLayer* next = runningLayerAs<CGameLayer>();
        ASSERT_NE(next, nullptr);
        // After a replay of level 2 the level number is the same, so only a different address
        // proves that a new battle began. The old pointer is compared but not followed, since its
        // layer may be gone.
        EXPECT_NE(next, layer);
        EXPECT_EQ(next->levelId, c.nextLevel);
    }
}

// A new battle is built before the old one leaves the stage: the old one's teardown must not
// take the level's pictures away from the new one.
TEST_F(StatisticsTest, AReplayedLevelKeepsItsPictures) {
    CGameLayer* layer = startRange(1);
    ASSERT_NE(layer, nullptr);
    layer->scoreCurLevel();
    layer->onButton_StatisticsReplayCallBack(nullptr, TouchEventType::Ended);
    step();
    ASSERT_NE(runningLayerAs<CGameLayer>(), layer);
    // Looked up after the step that swaps the battles, so it shows the cache as the old layer left
    // it.
    EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("LevelMap01.png"),
              nullptr);
}

} // namespace
