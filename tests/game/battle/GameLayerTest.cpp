/*
 * Plays battles frame by frame to check the battle layer: set-up and teardown, the release of
 * enemies from flyList, the change to the boss fight and the landing, the replacement of a lost
 * craft, the scrolling map, and control by finger and arrows. Tests jump to the moment they need
 * by writing the layer's fields, such as levelClock, flyList and battleState, then step and read
 * what the layer made of them. Quiet battles start without waves, so the enemies in the air are
 * those a test lists itself. Tests that need a controllable craft first call waitForActivePlayer,
 * because touches during the entry flight have no effect. Lives, coins and the game clock are
 * shared with the layer through the CGlobalData singleton.
 */
#include "tests/game/battle/BattleFixture.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <cmath>

namespace {

using battle_test::BattleFixture;

class GameLayerTest : public BattleFixture {};

TEST_F(GameLayerTest, SetUpBuildsTheBattle) {
    // Level 3 and plane 1 differ from the fixture's defaults of 1 and 0, so the checks on levelId
    // and stats.kind show that the selection reached the layer. The data store holds the level as
    // 2, one less than levelId.
    CGameLayer* layer = startBattle(3, 1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTag(), 5000);
    EXPECT_EQ(layer->battleState, 2);
    EXPECT_EQ(layer->levelId, 3);
    EXPECT_EQ(layer->mapLevel, 3);
    EXPECT_FLOAT_EQ(layer->bossTime, 60.0f);
    EXPECT_FLOAT_EQ(layer->mapSpeed, 110.0f);

    struct Child {
        const char* name;
        engine::Node* node;
        int z;
    };
    // The z values fix the drawing order among these siblings: the bullet batches, at 30 to 40,
    // lie below the craft at 42, and the widget layer at 100 lies above them all.
    const Child children[] = {
        {"airLayer", layer->airLayer, 31},         {"bossLayer", layer->bossLayer, 34},
        {"aBulletBatch", layer->aBulletBatch, 30}, {"airBulletBatch", layer->airBulletBatch, 31},
        {"bBulletBatch", layer->bBulletBatch, 35}, {"bulletBatch", layer->bulletBatch, 40},
        {"itemBatch", layer->itemBatch, 42},       {"player", layer->getPlayer(), 42},
        {"uiLayer", layer->uiLayer, 100},
    };
    for (const Child& child : children) {
        SCOPED_TRACE(child.name);
        ASSERT_NE(child.node, nullptr);
        EXPECT_EQ(child.node->getParent(), layer);
        EXPECT_EQ(child.node->getZOrder(), child.z);
    }
    EXPECT_EQ(layer->getPlayer()->getTag(), 20000);
    EXPECT_EQ(layer->getPlayer()->stats.kind, 1);

    CGlobalData& data = CGlobalData::getSingleton();
    EXPECT_EQ(data.lifeNum, 0) << "the first craft spends the battle's one life";
    EXPECT_EQ(data.score, 0);
    EXPECT_EQ(data.killNum, 0);
    EXPECT_EQ(data.hitCount, 0);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isFileLoaded("level/Level03.plist"));
}

TEST_F(GameLayerTest, TeardownForgetsTheLevelAtlas) {
    startBattle(2);
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().isFileLoaded("level/Level02.plist"));
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    // The scene is replaced, and the old layer torn down, only when the director takes its next
    // step.
    step();
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isFileLoaded("level/Level02.plist"));
    // Only the level's own atlas is dropped; the enemy atlas stays loaded.
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isFileLoaded("Enemy/Enemy.plist"));
}

TEST_F(GameLayerTest, SpawnsDueTogetherLeaveOnConsecutiveFrames) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    // A tenth of a second ahead, about six frames, so the loop sees frames both before and after
    // the due time.
    const float due = layer->levelClock + 0.1f;
    // Two entries share one time, and the third is due 5 s later, well beyond the 30 frames (0.5
    // s) played below.
    layer->flyList = {entry(0, {200, 800}, 0, due), entry(0, {300, 800}, 2, due),
                      entry(0, {400, 800}, 6, due + 5.0f)};
    int firstFrame = -1;
    int secondFrame = -1;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = layer->levelClock;
        step();
        const std::size_t count = layer->getAirEnemyArray().size();
        if (count >= 1 && firstFrame < 0) {
            firstFrame = frame;
            EXPECT_GT(layer->levelClock, due);
            EXPECT_LE(before, due) << "released on the first frame past its time";
        }
        if (count >= 2 && secondFrame < 0) {
            secondFrame = frame;
        }
        // Two is the ceiling for the whole run: the late entry must not slip out with the others.
        EXPECT_LE(count, 2u);
    }
    ASSERT_GE(firstFrame, 0);
    // One frame releases at most one entry, so two with the same time arrive one frame apart.
    EXPECT_EQ(secondFrame, firstFrame + 1);
    ASSERT_EQ(layer->flyList.size(), 1u) << "released entries leave the list";
    EXPECT_FLOAT_EQ(layer->flyList.front().time, due + 5.0f);

    // The spawner picks the weapon by kind: kind 2 gets the five-way fan, kind 0 the pair.
    auto* first = dynamic_cast<CEnemy*>(layer->getAirEnemyArray()[0]);
    auto* second = dynamic_cast<CEnemy*>(layer->getAirEnemyArray()[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->weapon, 3);
    EXPECT_EQ(second->weapon, 2);
    // The counter in the data store rises with each release, not only the container.
    EXPECT_EQ(CGlobalData::getSingleton().enemyNum, 2);
}

TEST_F(GameLayerTest, WeaponByKind) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    // Indexed by kind: kinds 2, 3, 6 and 9 carry weapon 2, the others weapon 3.
    const int expected[10] = {3, 3, 2, 2, 3, 3, 2, 3, 3, 2};
    for (int kind = 0; kind < 10; ++kind) {
        // A time of 0 has already passed, so a single step is enough to release the entry.
        layer->flyList = {entry(0, {200, 800}, kind, 0.0f)};
        step();
        ASSERT_FALSE(layer->getAirEnemyArray().empty());
        // Enemies of earlier kinds may still be in flight, so the newest is taken from the back.
        auto* enemy = dynamic_cast<CEnemy*>(layer->getAirEnemyArray().back());
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->kind, kind);
        EXPECT_EQ(enemy->weapon, expected[kind]) << "kind " << kind;
    }
}

TEST_F(GameLayerTest, EmptyListStillBringsTheBoss) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    // One second from 59.5 carries the clock past 60, with no spawn on the list to drive the level
    // forward.
    layer->levelClock = 59.5f;
    // Clears the log so that the music call found below belongs to the boss's arrival.
    audio().clearCalls();
    runSeconds(1.0);
    EXPECT_TRUE(layer->getAirEnemyArray().empty());
    EXPECT_EQ(layer->battleState, 3);
    EXPECT_TRUE(audio().hasCall("playBackgroundMusic sounds/BossMusic.ogg loop"));
    EXPECT_FLOAT_EQ(CGlobalData::getSingleton().bossHpPercentage, 100.0f);
}

TEST_F(GameLayerTest, BossComesOnlyOnceTheClockIsStrictlyPastItsTime) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    layer->levelClock = 0.0f;
    layer->bossTime = kDt; // the clock lands exactly on it after one frame
    step();
    EXPECT_FLOAT_EQ(layer->levelClock, layer->bossTime);
    EXPECT_EQ(layer->battleState, 2);
    // The second frame takes the clock beyond bossTime; being equal to it, as after the first, was
    // not enough.
    step();
    EXPECT_EQ(layer->battleState, 3);

    // The level clock stands still in the boss fight; the data store's clock does not.
    const float levelClock = layer->levelClock;
    const float gameClock = CGlobalData::getSingleton().gameClock;
    runFrames(30);
    EXPECT_FLOAT_EQ(layer->levelClock, levelClock);
    // Thirty frames are half a second; the tolerance takes up the rounding of repeated float
    // additions.
    EXPECT_NEAR(CGlobalData::getSingleton().gameClock, gameClock + 0.5f, 1e-3);
    // In the boss fight lastDropTime keeps pace with gameClock instead of staying at an earlier
    // time.
    EXPECT_FLOAT_EQ(CGlobalData::getSingleton().lastDropTime,
                    CGlobalData::getSingleton().gameClock);
}

TEST_F(GameLayerTest, TheFrameThatCallsTheBossStillReleasesASpawn) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    // The clock is past the boss time and past the entry's 10 s at once, so both fall due in the
    // same step, and the change of state must not swallow the spawn.
    layer->levelClock = 60.0f;
    layer->flyList = {entry(0, {200, 800}, 0, 10.0f)};
    step();
    EXPECT_EQ(layer->battleState, 3);
    EXPECT_EQ(layer->getAirEnemyArray().size(), 1u);
}

TEST_F(GameLayerTest, LevelEndLandsTheCraft) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    ASSERT_EQ(player->state, 2);
    // Brings on the boss state first; the clear flag is then picked up by the very next step.
    layer->levelClock = 60.0f;
    step();
    ASSERT_EQ(layer->battleState, 3);

    CGlobalData::getSingleton().isLevelClear = true;
    step();
    EXPECT_EQ(layer->battleState, 4);
    // The craft drops from z 42 to 20, below the air layer at 31.
    EXPECT_EQ(player->getZOrder(), 20);
    EXPECT_EQ(player->state, 3);

    // 3.5 s of waiting (the craft flies to its landing point meanwhile), then one frame of 5.
    int framesIn4 = 1;
    // The bound of 400 stops the loop if the state never changes; the expected count is 3.5 × 60 =
    // 210 frames, give or take 2.
    while (layer->battleState == 4 && framesIn4 < 400) {
        step();
        ++framesIn4;
    }
    EXPECT_NEAR(framesIn4, 3.5 * 60, 2);
    EXPECT_EQ(layer->battleState, 5);
    EXPECT_EQ(player->state, 4);
    EXPECT_EQ(player->getPosition(), (engine::Vec2{640.0f, 144.0f}));
    step();
    EXPECT_EQ(layer->battleState, 6);
    runSeconds(1.6);
    EXPECT_FLOAT_EQ(player->getPositionY(), 720.0f + 129.0f) << "off the top of the screen";
}

TEST_F(GameLayerTest, LostCraftIsReplacedWhileALifeIsLeft) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    // The reference keeps the lost craft alive after the layer lets go of it, so its state and
    // parent can still be read.
    engine::RefPtr<CPlayer> first = waitForActivePlayer(layer);
    CGlobalData& data = CGlobalData::getSingleton();
    // Set only now, because the first craft has already spent the life the battle began with.
    data.lifeNum = 1;
    first->underAttack(1000000);
    ASSERT_TRUE(first->isDead());
    runSeconds(3.0); // the explosion plays out, then the layer sends in the next craft
    EXPECT_EQ(first->state, 6);
    EXPECT_EQ(first->getParent(), nullptr);
    // The layer holds a different craft, put in at the same z as the first, and the one life has
    // paid for it.
    ASSERT_NE(layer->getPlayer(), first.get());
    EXPECT_EQ(layer->getPlayer()->getParent(), layer);
    EXPECT_EQ(layer->getPlayer()->getZOrder(), 42);
    EXPECT_EQ(data.lifeNum, 0);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
}

TEST_F(GameLayerTest, LostCraftWithoutALifePausesForTheResurrection) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<CPlayer> first = waitForActivePlayer(layer);
    ASSERT_EQ(CGlobalData::getSingleton().lifeNum, 0);
    first->underAttack(1000000);
    runSeconds(3.0);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    EXPECT_EQ(layer->resurgenceCount, 1);
    EXPECT_EQ(layer->getPlayer(), first.get()) << "no craft without a life";

    // A bought life sends in a new craft on the next upkeep, and the battle goes on in the
    // state it had.
    EXPECT_EQ(layer->battleState, 10);
    // Exactly the price of the first resurrection.
    CGlobalData::getSingleton().goldCoins = 20.0f;
    layer->onButton_ResurgenceCallBack(nullptr, engine::ui::TouchEventType::Ended);
    step();
    EXPECT_NE(layer->getPlayer(), first.get());
    EXPECT_EQ(layer->battleState, 2);
    // Opening the panel raises the count; buying the life leaves it as it is.
    EXPECT_EQ(layer->resurgenceCount, 1);
}

// ---- Map ----

// One screen apart less the row the tile repeats: the copies overlap by that row, so no gap
// can open between them at any scroll position.
TEST_F(GameLayerTest, MainMapCopiesOverlapByOneRowSoTheJoinIsSeamless) {
    CGameLayer* layer = startBattle(1);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->mapSprites.size(), 2u);
    EXPECT_EQ(layer->mapSprites[0]->getZOrder(), 1);
    EXPECT_EQ(layer->mapSprites[1]->getZOrder(), 4);
    // Remembers one of the two sprites, to check at the end that wrapping reuses them and does not
    // make new ones.
    engine::Sprite* lowest = layer->mapSprites[0];

    // At 110 points a second these steps cover 55, 110, 330 and 11000 points. The last is more
    // than fifteen times the 719 between the copies, so one call has to wrap over many heights and
    // still keep the gap.
    for (float dt : {0.5f, 1.0f, 3.0f, 100.0f}) {
        SCOPED_TRACE(dt);
        layer->moveMap(dt);
        const float gap =
            layer->mapSprites[1]->getPositionY() - layer->mapSprites[0]->getPositionY();
        EXPECT_FLOAT_EQ(gap, 719.0f);
    }
    EXPECT_NE(layer->mapSprites[0], nullptr);
    // Index 0 stays the lower copy, so the two sprites may trade places in the vector.
    EXPECT_TRUE(layer->mapSprites[0] == lowest || layer->mapSprites[1] == lowest);
}

TEST_F(GameLayerTest, MainMapScrollsAtTheLevelSpeed) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->mapSprites.size(), 2u);
    const float y0 = layer->mapSprites[0]->getPositionY();
    runFrames(60);
    // Sixty frames are one second, so the copy sinks by 110 points.
    EXPECT_NEAR(layer->mapSprites[0]->getPositionY(), y0 - 110.0f, 0.05f);
    EXPECT_FLOAT_EQ(layer->mapSprites[0]->getPositionX(), 640.0f);

    // Still while a panel's state holds the battle.
    layer->battleState = 9;
    const float still = layer->mapSprites[0]->getPositionY();
    runFrames(30);
    EXPECT_FLOAT_EQ(layer->mapSprites[0]->getPositionY(), still);
}

TEST_F(GameLayerTest, LowLayerNeverWraps) {
    CGameLayer* layer = startBattle(1);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->lowMapSprites.size(), 1u);
    engine::Sprite* low = layer->lowMapSprites.front();
    const float y0 = low->getPositionY();
    // A thousand seconds at 5 points a second: the sprite simply runs on down to 5000 points below
    // its start.
    layer->moveMap(1000.0f);
    EXPECT_FLOAT_EQ(low->getPositionY(), y0 - 5000.0f);
    EXPECT_EQ(layer->lowMapSprites.front(), low);
}

TEST_F(GameLayerTest, MiddlePiecesComeBackAboveTheScreen) {
    CGameLayer* layer = startBattle(2);
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->middleMaps.empty());
    // Speed and spin differ from piece to piece, so they are checked against ranges; the speed may
    // equal 30 but not 60.
    for (const MIDDLE_MAP& piece : layer->middleMaps) {
        EXPECT_GE(piece.speed, 30.0f);
        EXPECT_LT(piece.speed, 60.0f);
        EXPECT_GE(piece.rotationSpeed, -20.0f);
        EXPECT_LE(piece.rotationSpeed, 20.0f);
        EXPECT_EQ(piece.sprite->getZOrder(), 3);
    }
    // Far enough down for every piece to leave the screen in one step.
    layer->moveMap(60.0f);
    for (const MIDDLE_MAP& piece : layer->middleMaps) {
        const float h = piece.sprite->getContentSize().height;
        // The new height is measured from the screen's top by the piece's own height: a piece 100
        // high comes back from 820 up to, but not at, 920.
        EXPECT_GE(piece.sprite->getPositionY(), 720.0f + h);
        EXPECT_LT(piece.sprite->getPositionY(), 720.0f + 2.0f * h);
        EXPECT_GE(piece.sprite->getScale(), 1.0f) << "map 2 rescales its pieces";
        EXPECT_LT(piece.sprite->getScale(), 2.0f);
    }
}

// A map number without pictures, given only the pieces each case names.
TEST_F(GameLayerTest, MissingMapFramesSkipTheirPieces) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    // One real frame is registered under made-up names, since the search goes by name and the
    // picture does not matter here.
    engine::SpriteFrame* anyFrame = cache.getSpriteFrameByName("LevelMap01.png");
    ASSERT_NE(anyFrame, nullptr);

    struct Case {
        const char* name;
        std::vector<std::string> frames;
        int result;
        std::size_t main, low, middle;
    };
    // The result is 1 only when the main map is there, but the other pieces are made without it.
    // In the last case middle piece 03 is found although 02 has no frame, so a gap in the numbers
    // does not end the search.
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0, 0},
        {"main map only", {"LevelMap42.png"}, 1, 2, 0, 0},
        {"no main map",
         {"LevelMapStop42.png", "LevelMapLow42.png", "LevelMiddle42_01.png",
          "LevelMiddle42_03.png"},
         0,
         0,
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.frames) {
            cache.addSpriteFrame(anyFrame, name);
        }
        layer->mapSprites.clear();
        layer->lowMapSprites.clear();
        layer->middleMaps.clear();
        // Clearing the vectors leaves the sprites of earlier maps as children of the layer, so
        // only the growth in children is compared.
        const std::size_t childrenBefore = layer->getChildrenCount();
        EXPECT_EQ(layer->createMapByLevel(42), c.result);
        EXPECT_EQ(layer->mapSprites.size(), c.main);
        EXPECT_EQ(layer->lowMapSprites.size(), c.low);
        EXPECT_EQ(layer->middleMaps.size(), c.middle);
        // Each frame gives one child, and the main map a second copy: one name makes 2 children.
        // The last case makes 4, of which the LevelMapStop piece is in none of the three vectors.
        EXPECT_EQ(layer->getChildrenCount(),
                  childrenBefore + c.frames.size() + (c.main == 2 ? 1 : 0));
        layer->moveMap(0.5f); // what is there still moves
        // Takes the names out again, or the main map of one case would turn up in the next.
        for (const std::string& name : c.frames) {
            cache.removeSpriteFrameByName(name);
        }
    }
}

// ---- Control ----

TEST_F(GameLayerTest, DragMovesTheTargetByTheFingersDisplacement) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    const engine::Vec2 craft = player->getPosition();
    const engine::Vec2 target = player->getTargetPoint();

    touchBegan(0, {100, 100});
    EXPECT_EQ(player->getBeginPoint(), (engine::Vec2{100, 100}));
    touchMoved(0, {130, 90});
    // The displacement counts from where the finger began: (130, 90) less (100, 100) is (30, -10).
    // The next move gives (40, 0) in all and is not added on top.
    EXPECT_EQ(player->getTargetPoint(), (target + engine::Vec2{30, -10}));
    touchMoved(0, {140, 100});
    EXPECT_EQ(player->getTargetPoint(), (target + engine::Vec2{40, 0}));
    EXPECT_EQ(player->getPosition(), craft) << "a drag only moves the target";

    // On the HUD strip the finger does nothing.
    touchMoved(0, {500, 730});
    EXPECT_EQ(player->getTargetPoint(), (target + engine::Vec2{40, 0}));
    touchEnded(0, {140, 100});
}

TEST_F(GameLayerTest, OnlyTheFingerThatBeganLastDrags) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    const engine::Vec2 target = player->getTargetPoint();

    touchBegan(0, {100, 100});
    // Finger 1 moves without having begun a touch, so it has no say yet.
    touchMoved(1, {300, 300});
    EXPECT_EQ(player->getTargetPoint(), target);
    touchBegan(1, {400, 400});
    // Finger 0 is still down, but finger 1 began later and has taken over the drag.
    touchMoved(0, {200, 200});
    EXPECT_EQ(player->getTargetPoint(), target);
    touchMoved(1, {410, 400});
    // Measured from finger 1's own start at (400, 400), so the takeover itself causes no jump.
    EXPECT_EQ(player->getTargetPoint(), (target + engine::Vec2{10, 0}));
    touchEnded(0, {200, 200});
    touchEnded(1, {410, 400});
}

TEST_F(GameLayerTest, TouchesDuringTheEntryFlightAreIgnored) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = layer->getPlayer();
    // Guards the premise: the test means something only while the craft is still flying in.
    ASSERT_EQ(player->state, 1);
    const engine::Vec2 target = player->getTargetPoint();
    touchBegan(0, {100, 100});
    touchMoved(0, {300, 300});
    EXPECT_EQ(player->getTargetPoint(), target);
    touchEnded(0, {300, 300});
}

// A tap of 0.1 s moves the craft for 0.1 s, or for 0.3 s longer with the delay option.
TEST_F(GameLayerTest, ArrowTapWithAndWithoutTheDelay) {
    struct Case {
        bool delay;
        double seconds;
    };
    for (const Case c : {Case{false, 0.1}, Case{true, 0.4}}) {
        SCOPED_TRACE(c.delay);
        CGameLayer* layer = startQuietBattle();
        ASSERT_NE(layer, nullptr);
        CPlayer* player = waitForActivePlayer(layer);
        CGlobalData::getSingleton().isDelayState = c.delay;
        const float x0 = player->getPositionX();
        arrowPressed(7);
        runFrames(6);
        // A release code is the press code plus 4, so 11 ends the press of 7; both belong to slot
        // 1.
        arrowReleased(11);
        EXPECT_TRUE(layer->arrowReleased[1]);
        // One more second is longer than the delay of 0.3 s, so in both cases the movement is over
        // before it is measured.
        runFrames(60);
        EXPECT_FALSE(layer->arrowHeld[1]);
        const float moved = player->getPositionX() - x0;
        // At 5.5 points a frame, 0.1 s is 6 frames or 33 points, and 0.4 s is 24 frames or 132
        // points. The tolerance allows one frame more or less.
        EXPECT_NEAR(moved, c.seconds * 60 * 5.5, 5.5 * 1.01);
    }
}

TEST_F(GameLayerTest, PressingAgainWithinTheDelayKeepsMoving) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    CGlobalData::getSingleton().isDelayState = true;
    const float y0 = player->getPositionY();
    arrowPressed(6);
    runFrames(6);
    arrowReleased(10);
    // Twelve frames are 0.2 s, still inside the 0.3 s delay, so the craft has not stopped when the
    // key goes down again.
    runFrames(12);
    arrowPressed(6);
    runFrames(12);
    // All 6 + 12 + 12 = 30 frames move the craft, the 12 with the key up included: 165 points
    // without a break.
    EXPECT_FLOAT_EQ(player->getPositionY(), y0 + 30 * 5.5f);
    // The second press must also cancel the pending release, or the arrow would let go once the
    // old delay ran out.
    EXPECT_TRUE(layer->arrowHeld[2]);
}

TEST_F(GameLayerTest, OppositeArrowsCancelAndDiagonalsCombine) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    const engine::Vec2 p0 = player->getPosition();
    arrowPressed(5);
    arrowPressed(7);
    arrowPressed(6);
    runFrames(10);
    // Left and right together cancel out while up still works: 10 frames lift the craft by 55
    // points. Adding down then stops that too.
    EXPECT_FLOAT_EQ(player->getPositionX(), p0.x);
    EXPECT_FLOAT_EQ(player->getPositionY(), p0.y + 55.0f);
    arrowPressed(8);
    runFrames(10);
    EXPECT_FLOAT_EQ(player->getPositionY(), p0.y + 55.0f);
    layer->moveInfClean();
    // A value-initialised array is all false, so this checks the four slots at once.
    EXPECT_EQ(layer->arrowHeld, (std::array<bool, 4>{}));
}

TEST_F(GameLayerTest, ArrowsKeepTheCraftOnTheScreen) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    CPlayer* player = waitForActivePlayer(layer);
    arrowPressed(5);
    arrowPressed(8);
    // Four seconds at 5.5 points a frame are 1320 points, enough to reach the edge from anywhere
    // on a screen 1280 wide.
    runSeconds(4.0);
    // The keys move it after its own update has pulled it back, so it may end a frame one
    // step beyond the edge, never more.
    EXPECT_NEAR(player->getPositionX(), 68.0f - 5.5f / 2, 5.5f / 2 + 0.01f);
    EXPECT_NEAR(player->getPositionY(), 64.5f - 5.5f / 2, 5.5f / 2 + 0.01f);
}

TEST_F(GameLayerTest, ArrowsGoToTheFocusWhileAPanelIsOpen) {
    CGameLayer* layer = startQuietBattle();
    ASSERT_NE(layer, nullptr);
    engine::ui::Widget* left = engine::ui::Widget::create();
    engine::ui::Widget* right = engine::ui::Widget::create();
    left->setName("left");
    right->setName("right");
    left->setTouchEnabled(true);
    right->setTouchEnabled(true);
    // Neighbours are linked by name, so both widgets need their names and a place in the same
    // widget layer.
    left->setFocusNeighbour(engine::ui::FocusDirection::Right, "right");
    layer->uiLayer->addWidget(left);
    layer->uiLayer->addWidget(right);
    layer->uiLayer->setFocusedWidget(left);

    // Set by hand: the state alone decides whether an arrow goes to the focus or to the craft.
    layer->battleState = 9;
    arrowPressed(7);
    EXPECT_EQ(layer->uiLayer->getFocusedWidget(), right);
    EXPECT_FALSE(layer->arrowHeld[1]);
    arrowReleased(11);
    EXPECT_TRUE(layer->arrowReleased[1]) << "a release is recorded in every state";
    // No step runs between the release and this line, so the clock has not moved and the times can
    // be compared exactly.
    EXPECT_EQ(layer->arrowReleaseTime[1], engine::Clock::now());

    layer->battleState = 2;
    arrowPressed(7);
    EXPECT_TRUE(layer->arrowHeld[1]);
    // The new press clears the mark left by the release in state 9, which would otherwise count
    // against the arrow now held.
    EXPECT_FALSE(layer->arrowReleased[1]);
}

TEST_F(GameLayerTest, TimeSubBorrowsASecond) {
    // 100 microseconds less 900,000 is negative, so one second is borrowed: 1,000,100 - 900,000 =
    // 100,100, and 10 - 1 - 8 leaves 1 second.
    const engine::TimeStamp d = CGameLayer::timeSub({10, 100}, {8, 900'000});
    EXPECT_EQ(d, (engine::TimeStamp{1, 100'100}));
    EXPECT_EQ(CGameLayer::timeSub({5, 0}, {5, 0}), (engine::TimeStamp{0, 0}));
}

} // namespace
