/*
 * Runs a live battle layer and checks what the player sees and hears: counters, health bar, bomb
 * gauge, boss warning, music and the first level's scrolling tip. A test gets its layer from
 * startRange() or startBossLevel(), changes the shared CGlobalData singleton or the layer itself,
 * and lets frames pass with step() or runSeconds() before it reads the nodes. Global values are
 * written after the battle has started, so the start cannot replace them.
 */
#include "tests/game/objects/BossFixture.h"

#include "Classes/objects/SuperBomb.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using battle_test::BossFixture;

class HudTest : public BossFixture {
protected:
    // Looks at direct children only; a bomb hung deeper in the tree would not be counted.
    static int bombsOnStage(CGameLayer* layer) {
        int bombs = 0;
        for (engine::Node* child : layer->getChildren()) {
            bombs += dynamic_cast<CSuperBomb*>(child) ? 1 : 0;
        }
        return bombs;
    }
    // Hidden icons stay in planeIcons, so visibility is counted and not the length of the list.
    static int shownIcons(CGameLayer* layer) {
        int shown = 0;
        for (const engine::Sprite* icon : layer->planeIcons) {
            shown += icon->isVisible() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(HudTest, TheCountersShowScoreCoinsAndLives) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    CGlobalData& data = CGlobalData::getSingleton();
    struct Case {
        int score;
        float coins;
        int lives;
        const char* scoreText;
        const char* coinText;
        int icons;
    };
    // Scores are padded to seven digits but an eighth is not cut off, coins lose their fraction
    // (45.9 reads 45), and five lives still light only two icons.
    const Case cases[] = {{0, 0.0f, 0, "0000000", "0", 0},
                          {1234, 45.9f, 1, "0001234", "45", 1},
                          {9999999, 3.0f, 2, "9999999", "3", 2},
                          {12345678, 100.5f, 5, "12345678", "100", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreText);
        data.score = c.score;
        data.goldCoins = c.coins;
        data.lifeNum = c.lives;
        step();
        EXPECT_EQ(layer->scoreLabel->getString(), c.scoreText);
        EXPECT_EQ(labelText(layer, "GoldCoinsShowLabel"), c.coinText);
        EXPECT_EQ(shownIcons(layer), c.icons);
    }
}

TEST_F(HudTest, TheHealthBarFollowsTheCraft) {
    CGameLayer* layer = startRange();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->hpBar->getPercentage(), 100.0f);
    CPlayer* craft = layer->getPlayer();
    // Measuring against baseStats keeps the expected 25 percent right for whichever craft is
    // flying; the half-point tolerance below absorbs rounding of the quarter.
    craft->stats.health = craft->baseStats.health / 4;
    step();
    EXPECT_NEAR(layer->hpBar->getPercentage(), 25.0f, 0.5f);
}

TEST_F(HudTest, TheBombTakesAStoredBombFirstThenAFullGauge) {
    struct Case {
        const char* name;
        int stored;
        float charge;
        bool fires;
        int storedAfter;
        float chargeAfter;
        const char* labelBefore;
    };
    // With one stored bomb and a full gauge the press spends the stored one and leaves the charge
    // at 100. The label and the trigger round differently: 99.5 still reads x0 yet fires and
    // empties the gauge, while 99 does nothing.
    const Case cases[] = {
        {"stored bomb first", 1, 100.0f, true, 0, 100.0f, "x1"},
        {"full gauge", 0, 100.0f, true, 0, 0.0f, "x1"},
        {"99.5 reads x0 but fires", 0, 99.5f, true, 0, 0.0f, "x0"},
        {"99 is not enough", 0, 99.0f, false, 0, 99.0f, "x0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new battle for each case keeps bombs fired in the previous case out of the count.
        CGameLayer* layer = startRange(2);
        ASSERT_NE(layer, nullptr);
        CGlobalData& data = CGlobalData::getSingleton();
        data.superBombNum = c.stored;
        data.superBombCharge = c.charge;
        step();
        EXPECT_EQ(labelText(layer, "Label_BaseBombNum"), c.labelBefore);
        centerPressed();
        EXPECT_EQ(data.superBombNum, c.storedAfter);
        EXPECT_FLOAT_EQ(data.superBombCharge, c.chargeAfter);
        // Stock and charge change at the press itself, but the bomb is looked for one step later.
        // Exactly one is expected then, because the rest of the volley follows over the next 0.9
        // s.
        step();
        EXPECT_EQ(bombsOnStage(layer), c.fires ? 1 : 0);
    }
}

TEST_F(HudTest, AVolleyIsTenBombsOverNineTenthsOfASecond) {
    CGameLayer* layer = startRange(2);
    ASSERT_NE(layer, nullptr);
    CGlobalData::getSingleton().superBombCharge = 100.0f;
    step(); // the gauge shows the full charge
    // Every bomb seen is kept alive, so a later one cannot take its address.
    std::vector<engine::RefPtr<CSuperBomb>> seen;
    int lastNewAt = 0;
    layer->bombItem->activate();
    // Ninety frames run well past the expected last bomb near frame 55, so an eleventh would still
    // be noticed.
    for (int frame = 1; frame <= 90; ++frame) {
        step();
        for (engine::Node* child : layer->getChildren()) {
            auto* bomb = dynamic_cast<CSuperBomb*>(child);
            // A bomb can stay on the layer for many frames, so only its first sighting adds to the
            // list and moves lastNewAt.
            if (bomb && std::find(seen.begin(), seen.end(), bomb) == seen.end()) {
                seen.emplace_back(bomb);
                lastNewAt = frame;
            }
        }
    }
    const int fired = static_cast<int>(seen.size());
    EXPECT_EQ(fired, 10);
    // Ten bombs have nine gaps; 0.9 s is 54 frames at 60 a second, which puts the last bomb at
    // frame 55 when the first appears in frame 1.
    EXPECT_NEAR(lastNewAt, 55, 2) << "the last one 0.9 s after the first";
}

TEST_F(HudTest, TheBossWarningShowsTheBossNameForAWhile) {
    CGameLayer* layer = startBossLevel(1);
    ASSERT_NE(layer, nullptr);
    callBoss(layer);
    EXPECT_TRUE(layer->bossTipSprite->isVisible());
    EXPECT_TRUE(layer->bossHpBack->isVisible()) << "the boss bar comes with the boss";
    struct Moment {
        double seconds;
        bool named;
    };
    double at = 0.0;
    // The times are absolute, counted from the return of callBoss(). They bracket the name: it
    // appears between 0.8 and 1.0 s and is gone between 3.2 and 3.45 s.
    for (const Moment& m :
         {Moment{0.8, false}, Moment{1.0, true}, Moment{3.2, true}, Moment{3.45, false}}) {
        SCOPED_TRACE(m.seconds);
        // Only the difference to the previous moment is run, here 0.8, 0.2, 2.2 and 0.25 s.
        runSeconds(m.seconds - at);
        at = m.seconds;
        EXPECT_EQ(layer->bossNameShown, m.named);
        EXPECT_EQ(layer->getChildByName("pBossNamePic") != nullptr, m.named);
    }
}

TEST_F(HudTest, WithoutWarningFramesTheWarningStillEnds) {
    CGameLayer* layer = startBossLevel(1);
    ASSERT_NE(layer, nullptr);
    // With its frames out of the cache the warning has no pictures to play, yet the sprite must
    // still hide itself within 0.9 s.
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("UI/BossTips.plist");
    layer->PlayBossTips();
    EXPECT_TRUE(layer->bossTipSprite->isVisible());
    runSeconds(0.9);
    EXPECT_FALSE(layer->bossTipSprite->isVisible());
}

TEST_F(HudTest, TheLevelMusicStartsTwoSecondsInAndTheBossBringsItsOwn) {
    CGameLayer* layer = startBossLevel(3);
    ASSERT_NE(layer, nullptr);
    // The range already waited for the craft's entry flight, about a second.
    EXPECT_EQ(audio().countCalls("playBackgroundMusic sounds/Level01.ogg"), 0u);
    // Together with the second already spent this makes about 2.2 s, just past the two-second
    // mark.
    runSeconds(1.2);
    EXPECT_EQ(audio().countCalls("playBackgroundMusic sounds/Level01.ogg"), 1u)
        << "the same track in every level";
    callBoss(layer);
    EXPECT_EQ(audio().countCalls("playBackgroundMusic sounds/BossMusic.ogg"), 1u);
}

// The tip scrolls by four times in the first level-1 battle of a run and once in later ones.
TEST_F(HudTest, TheFirstLevelsTipCountsItsPassesOncePerRun) {
    auto tipOf = [](CGameLayer* layer) { return layer->getChildByTag(1002); };
    CGameLayer* first = startRange(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(tipOf(first), nullptr);
    ASSERT_NE(first->getChildByTag(1001), nullptr);
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        // Calling the callback by hand stands for the end of one scroll; the first three calls
        // send the tip back to its start for another pass.
        first->moveFinishCallBack(tipOf(first));
        ASSERT_NE(tipOf(first), nullptr);
        EXPECT_EQ(tipOf(first)->getPosition(), (engine::Vec2{1280, 720}));
    }
    // The fourth pass is the last and takes away both nodes, the tip (1002) and its companion
    // (1001).
    first->moveFinishCallBack(tipOf(first));
    EXPECT_EQ(tipOf(first), nullptr);
    EXPECT_EQ(first->getChildByTag(1001), nullptr);

    // This second level-1 battle belongs to the same run, so its tip already goes after a single
    // pass.
    CGameLayer* later = startRange(1);
    ASSERT_NE(later, nullptr);
    ASSERT_NE(tipOf(later), nullptr);
    later->moveFinishCallBack(tipOf(later));
    EXPECT_EQ(tipOf(later), nullptr);

    EXPECT_EQ(tipOf(startRange(2)), nullptr) << "only the first level has the tip";
}

} // namespace
