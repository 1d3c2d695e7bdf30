/*
 * Builds a battle in init and then runs it as a state machine, one step per call of gameUpdate.
 * Flight (state 2) turns into the boss fight (3) once levelClock passes bossTime; when
 * playerUpdate sees isLevelClear, the battle goes through 4, 5 and 6 to the statistics. Lives,
 * score, boss health and the level-clear flag live in the CGlobalData singleton, so init must
 * reset what belongs to a single battle. The layer is the current battlefield from onEnter to
 * onExit, and a use count shared by all battles decides when a level's atlas may go.
 */
#include "Classes/battle/GameLayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/objects/Boss01.h"
#include "Classes/objects/Boss02.h"
#include "Classes/objects/Boss03.h"
#include "Classes/objects/Boss04.h"
#include "Classes/objects/Boss05.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/Player.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

namespace {


// In flight the craft shares z 42 with the item batch, above the bullet batches (30 to 40) and the
// enemy containers (31 and 34).
constexpr int kPlayerZ = 42;
constexpr int kLandingPlayerZ = 20; // below the enemies and their bullets
constexpr int kUiZ = 100;

// Pads the level to two digits: 3 with "plist" gives level/Level03.plist.
std::string levelAtlas(int level, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "level/Level%02d.%s", level, extension);
    return name;
}

// A null node yields one shared empty list, so the returned reference is valid even before init
// has made the containers.
const std::vector<engine::Node*>& childrenOf(const engine::Node* node) {
    static const std::vector<engine::Node*> none;
    return node ? node->getChildren() : none;
}

// How many battles use each level's atlas. The next battle (a replay, the next level) is built
// before the last one leaves the stage, so the atlas goes only with the last battle using it.
std::map<int, int> levelAtlasUsers;

} // namespace

CGameLayer* battleLayer() {
    // The battlefield on stage is the battle layer, or a test's fake standing in for one.
    return dynamic_cast<CGameLayer*>(battlefield());
}

CGameLayer* CGameLayer::create() {
    return engine::created(new CGameLayer(), &CGameLayer::init);
}

// Bases are constructed before members, so these three hold no values yet and the base constructor
// must not read them.
CGameLayer::CGameLayer() : Battlefield(player, airLayer, bossLayer) {}

// Covers a layer destroyed without having been on stage, whose onExit never ran. After a normal
// exit the atlas call finds atlasLevel at 0 and returns.
CGameLayer::~CGameLayer() {
    leaveStage();
    releaseLevelAtlas();
}

void CGameLayer::releaseLevelAtlas() {
    // Level 0 means nothing is held. It is set back to 0 at the end, so a second call cannot count
    // this battle out twice.
    if (atlasLevel == 0) {
        return;
    }
    auto users = levelAtlasUsers.find(atlasLevel);
    // On a replay of level 2 the new battle raises the count from 1 to 2; the old one leaving
    // lowers it to 1 and the frames stay. Only the release that brings it to 0 removes them.
    if (users != levelAtlasUsers.end() && --users->second <= 0) {
        levelAtlasUsers.erase(users);
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(
            levelAtlas(atlasLevel, "plist"));
    }
    atlasLevel = 0;
}

bool CGameLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    CGlobalData& data = CGlobalData::getSingleton();
    engine::Director& director = engine::Director::getInstance();

    // 1. Fresh control flags and battle statistics.
    const engine::TimeStamp now = engine::Clock::now();
    arrowHeld.fill(false);
    arrowReleased.fill(false);
    arrowReleaseTime.fill(now);
    resurgenceCount = 0;
    bossNameShown = false;
    data.lastHitTime = now;
    data.maxHitCount = 0;
    data.hitCount = 0;
    data.enemyNum = 0;
    data.killNum = 0;

    // 2. The widget layer with the battle's layout: the stop button and the three panels.
    uiLayer = engine::ui::WidgetLayer::create();
    if (uiLayer) {
        addChild(uiLayer, kUiZ);
    }
    audioEngine = &engine::AudioEngine::getInstance();
    preloadSounds();
    loadLayout();

    // 3. Containers.
    winSize = director.getWinSize();
    frameCache = &engine::SpriteFrameCache::getInstance();
    airLayer = engine::Node::create();
    addChild(airLayer, 31);
    bossLayer = engine::Node::create();
    addChild(bossLayer, 34);

    // 4. Atlases. The level's atlas is needed before the map is built from it.
    const int level = data.curLevelData.level;
    frameCache->addSpriteFramesWithFile(levelAtlas(level, "plist"), levelAtlas(level, "png"));
    // The release later counts down this stored number and not the data store's current level,
    // which is shared between battles and can change in the meantime.
    atlasLevel = level;
    ++levelAtlasUsers[level];
    frameCache->addSpriteFramesWithFile("Enemy/Enemy.plist", "Enemy/Enemy.png");
    frameCache->addSpriteFramesWithFile("effect/Effect.plist", "effect/Effect.png");
    frameCache->addSpriteFramesWithFile("effect/Effect01.plist", "effect/Effect01.png");
    frameCache->addSpriteFramesWithFile("item/Item.plist", "item/Item.png");
    frameCache->addSpriteFramesWithFile("UI/BossTips.plist", "UI/BossTips.png");

    // 5. Score counters and the level's figures.
    data.resetLevelScore();
    const LEVEL_DATA levelData = data.getCurLevelData();
    levelId = levelData.level;
    levelName = levelData.name;
    mapSpeed = levelData.mapSpeed;
    bossTime = levelData.bossTime;

    // 6. Bullet and item batches.
    aBulletBatch = engine::SpriteBatchNode::create("bullet/Bullet.png", 29);
    airBulletBatch = engine::SpriteBatchNode::create("bullet/Bullet.png", 29);
    bBulletBatch = engine::SpriteBatchNode::create("bullet/Bullet.png", 29);
    bulletBatch = engine::SpriteBatchNode::create("bullet/Bullet.png", 29);
    itemBatch = engine::SpriteBatchNode::create("item/Item.png", 29);
    const std::pair<engine::SpriteBatchNode*, int> batches[] = {{aBulletBatch, 30},
                                                                {airBulletBatch, 31},
                                                                {bBulletBatch, 35},
                                                                {bulletBatch, 40},
                                                                {itemBatch, 42}};
    // A batch that could not be created is skipped here and stays null; the add methods below then
    // ignore sprites meant for it.
    for (const auto& [batch, z] : batches) {
        if (batch) {
            addChild(batch, z);
        }
    }

    // 7. The HUD.
    buildSpriteHud();
    buildBossTip();

    // 8. The craft spends the battle's first life.
    addPlayer();
    // Three lives leave two in reserve. With 0 the craft flies all the same and the count stays at
    // 0.
    data.lifeNum = std::max(0, data.lifeNum - 1);

    // 9. The map.
    mapLevel = levelId;
    createMapByLevel(mapLevel);

    // 10. The level music after 2 s, the per-frame update and touches.
    scheduleOnce([this](float dt) { delayPlayBGMusic(dt); }, 2.0f, "delayPlayBGMusic");
    schedule([this](float dt) { gameUpdate(dt); }, kUpdateKey);
    setTouchEnabled(true);

    // 11. The waves.
    flyList = data.getLevelPlaneData(levelId);
    flyCursor = 0;
    // A fresh layer is in state 0, which stepState passes over; 2 starts the flight, with
    // levelClock at 0.
    battleState = 2;

    // 12. The rockets' smoke trails, then the remote keys.
    particleBatchNode = engine::ParticleBatchNode::create("bullet/fire.png", 500);
    if (particleBatchNode) {
        addChild(particleBatchNode, 31);
    }
    setKeypadEnabled(true);

    // 13. The widget HUD, the panels' remote focus and the first level's tip.
    buildWidgetHud();
    setPanelFocusChain();
    if (data.curLevelData.level == 1) {
        startScreenTip();
    }
    battleStartTime = engine::Clock::now();
    return true;
}

void CGameLayer::onEnter() {
    // On stage before the children enter, so that they find their battle from the start.
    enterStage();
    engine::Layer::onEnter();
}

void CGameLayer::onExit() {
    releaseLevelAtlas();
    setTouchEnabled(false);
    engine::Layer::onExit();
    // Last, in mirror image of onEnter: the battle is still on stage while the base class's onExit
    // runs.
    leaveStage();
}

void CGameLayer::addPlayer() {
    player = CPlayer::createPlayer(PLAYER_KINDS{CGlobalData::getSingleton().selectedPlaneId});
    addChild(player.get(), kPlayerZ);
}

// ---------------------------------------------------------------------------------------------
// Frame update

void CGameLayer::gameUpdate(float dt) {
    // The arrows are handled before the state step, and the HUD is refreshed after it, so that it
    // can show what this frame changed. gameClock grows in every state as long as this runs, while
    // levelClock grows in state 2 alone; state 3 copies gameClock, so it has to be advanced first.
    checkArrowUp();
    playerMove();
    refreshCoinLabel();
    updateBossName();
    CGlobalData::getSingleton().gameClock += dt;
    stepState(dt);
    refreshHud();
    detachFinishedShake();
}

void CGameLayer::stepState(float dt) {
    CGlobalData& data = CGlobalData::getSingleton();
    switch (battleState) {
    case 2:
        moveMap(dt);
        levelClock += dt;
        // callBoss switches to state 3, so this fires once. The rest of the branch still runs in
        // that frame and may release one more wave entry; entries left after that stay in the
        // list, as state 3 releases none.
        if (levelClock > bossTime) {
            callBoss();
        }
        releaseSpawn();
        playerUpdate();
        break;
    case 3:
        moveMap(dt);
        playerUpdate();
        // No timed item falls from enemies while the boss is up.
        data.lastDropTime = data.gameClock;
        if (bossHpBar) {
            bossHpBar->setPercentage(data.bossHpPercentage);
        }
        break;
    case 4:
        landingTimer += dt;
        if (landingTimer > 3.5f) {
            // State 6 counts with the same timer. Left at 3.5 it would already be past the 2.5 s
            // limit there, and the landing flight would be cut short at once.
            landingTimer = 0.0f;
            battleState = 5;
        } else {
            moveMap(dt);
        }
        break;
    // Lasts a single frame, so runLand is called once.
    case 5:
        moveMap(dt);
        if (player) {
            player->runLand();
        }
        battleState = 6;
        break;
    case 6:
        moveMap(dt);
        landingTimer += dt;
        // The timer is not set back here, so scoreCurLevel must move battleState on from 6, or it
        // would be called again on the next frame.
        if (landingTimer > 2.5f) {
            scoreCurLevel();
        }
        break;
    default: // statistics, stopped, resurrection panel
        break;
    }
}

void CGameLayer::callBoss() {
    PlayBossTips();
    using BossFactory = CBoss* (*)();
    // Level 1 is entry 0, so level 3 takes entry 2. The lambdas capture nothing and convert to
    // plain function pointers; a boss is built only when its entry is called.
    static constexpr BossFactory kBossOfLevel[] = {
        [] { return static_cast<CBoss*>(CBoss01::createBoss()); },
        [] { return static_cast<CBoss*>(CBoss02::createBoss()); },
        [] { return static_cast<CBoss*>(CBoss03::createBoss()); },
        [] { return static_cast<CBoss*>(CBoss04::createBoss()); },
        [] { return static_cast<CBoss*>(CBoss05::createBoss()); },
    };
    const int bossNumber = levelId;
    if (bossNumber >= 1 && bossNumber <= static_cast<int>(std::size(kBossOfLevel))) {
        bossLayer->addChild(kBossOfLevel[bossNumber - 1]());
    } else {
        engine::log("CGameLayer: level %d has no boss", bossNumber);
    }
    battleState = 3;
    setBossBarVisible(true);
    // Full before the first frame of state 3 copies it to the bar, so no figure from an earlier
    // fight shows.
    CGlobalData::getSingleton().bossHpPercentage = 100.0f;
    if (audioEngine) {
        audioEngine->playBackgroundMusic("sounds/BossMusic.ogg", true);
    }
}

void CGameLayer::releaseSpawn() {
    // Only the front entry is looked at, so entries that fall due together leave on
    // consecutive frames.
    if (flyCursor >= flyList.size() || !(levelClock > flyList[flyCursor].time)) {
        return;
    }
    const FLY_DATA entry = flyList[flyCursor];
    const int kind = entry.kind;
    const bool fiveWay = kind == 2 || kind == 3 || kind == 6 || kind == 9;
    const ENEMY_WEAPON weapon{fiveWay ? 2 : 3};
    addAirEnemy(CEnemy::createEnemy(entry.kind, entry, weapon));
    flyList.erase(flyList.begin() + static_cast<std::ptrdiff_t>(flyCursor));
    flyCursor = 0;
}

void CGameLayer::playerUpdate() {
    CGlobalData& data = CGlobalData::getSingleton();
    refreshHealthBar();
    // This is the craft's own state, not the battle's. With no life left the resurrection panel
    // opens; otherwise a life is spent on a new craft.
    if (player && player->state == 6) {
        if (data.lifeNum == 0) {
            // The bomb button stays off for the rest of the battle; the keys still fire it.
            setBombButtonEnabled(false);
            engine::Director::getInstance().pause();
            // Counted before the panel opens, so getSight prices the first resurrection with a
            // count of 1.
            resurgenceCount += 1;
            Resurgence();
        } else {
            data.lifeNum = std::max(0, data.lifeNum - 1);
            // The old craft must leave the layer before addPlayer overwrites the pointer;
            // otherwise it would remain a child next to its replacement.
            removeChild(player.get(), true);
            addPlayer();
        }
    }
    setGameNum();
    // setLevelEnd moves the battle to state 4, in which stepState no longer calls playerUpdate, so
    // the landing is started once.
    if (data.isLevelClear) {
        setLevelEnd();
        setBossBarVisible(false);
    }
}

void CGameLayer::setLevelEnd() {
    battleState = 4;
    if (player) {
        player->setAutoFly();
        reorderChild(player.get(), kLandingPlayerZ);
    }
}

// ---------------------------------------------------------------------------------------------
// What a watcher sees

BattleSight CGameLayer::getSight() const {
    BattleSight sight;
    sight.state = battleState;
    sight.level = levelId;
    sight.bombReady = bombReady();
    sight.resurrectionPrice = resurgencePrice(resurgenceCount);
    sight.arrowStep = {keyStepX, keyStepY};
    // The same three batches that hideBullet goes through; the player's bulletBatch is left out.
    sight.enemyShots = {aBulletBatch, bBulletBatch, airBulletBatch};
    sight.items = itemBatch;
    sight.widgets = uiLayer;
    return sight;
}

// ---------------------------------------------------------------------------------------------
// Containers

const std::vector<engine::Node*>& CGameLayer::getAirEnemyArray() const {
    return childrenOf(airLayer);
}

const std::vector<engine::Node*>& CGameLayer::getBossEnemyArray() const {
    return childrenOf(bossLayer);
}

// A null container or node is silently ignored, and the add methods below treat their batches and
// sprites the same way.
void CGameLayer::addAirEnemy(engine::Node* node) {
    if (airLayer && node) {
        airLayer->addChild(node);
    }
}

void CGameLayer::addBulletBatch(engine::Sprite* sprite) {
    if (bulletBatch && sprite) {
        bulletBatch->addChild(sprite);
    }
}

void CGameLayer::addABulletBatch(engine::Sprite* sprite) {
    if (aBulletBatch && sprite) {
        aBulletBatch->addChild(sprite);
    }
}

void CGameLayer::addBBulletBatch(engine::Sprite* sprite) {
    if (bBulletBatch && sprite) {
        bBulletBatch->addChild(sprite);
    }
}

void CGameLayer::addAirBulletBatch(engine::Sprite* sprite) {
    if (airBulletBatch && sprite) {
        airBulletBatch->addChild(sprite);
    }
}

void CGameLayer::hideBullet() {
    for (engine::SpriteBatchNode* batch : {aBulletBatch, bBulletBatch, airBulletBatch}) {
        if (!batch) {
            continue;
        }
        // Bullets only mark themselves, so the child list does not change under the walk.
        for (engine::Node* child : batch->getChildren()) {
            auto* bullet = dynamic_cast<CBullet*>(child);
            if (!bullet) {
                // Ends the walk of this batch only; the outer loop goes on with the next one.
                break;
            }
            bullet->removeSelf();
        }
    }
}

void CGameLayer::addParticleBatchNode(engine::ParticleSystem* particleSystem) {
    if (particleBatchNode && particleSystem) {
        particleBatchNode->addChild(particleSystem);
    }
}

void CGameLayer::addItemBatch(engine::Sprite* sprite) {
    if (itemBatch && sprite) {
        itemBatch->addChild(sprite);
    }
}
