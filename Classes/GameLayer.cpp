/*
 * Runs one battle. init builds the map, the sprite batches, the craft and the list of waves, then
 * a scheduled update drives the fight through battleState. State 2 releases waves until levelClock
 * passes bossTime, state 3 is the boss fight, and once data.isLevelClear is seen states 4, 5 and 6
 * take the craft through its automatic flight and landing. CGlobalData holds the lives, clocks and
 * selected level shared with the other classes, so the level has to be chosen before init. Touches
 * steer through the player's target point, while arrow keys set flags that the next update turns
 * into movement.
 */
#include "Classes/GameLayer.h"

#include "Classes/Boss01.h"
#include "Classes/Boss02.h"
#include "Classes/Boss03.h"
#include "Classes/Boss04.h"
#include "Classes/Boss05.h"
#include "Classes/Bullet.h"
#include "Classes/Enemy.h"
#include "Classes/GlobalData.h"
#include "Classes/Player.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr const char* kUpdateKey = "gameUpdate";

// Higher values cover lower ones: map pieces sit at 1 to 4, enemies and bullets from 30 to 40, the
// craft and the items at 42, and the panels on top at 100.
constexpr int kPlayerZ = 42;
// It still has to stay above the map pieces, whose highest value is 4.
constexpr int kLandingPlayerZ = 20; // below the enemies and their bullets
constexpr int kUiZ = 100;

// Touches this high are on the top HUD strip, not on the battlefield.
constexpr float kTouchLimitY = 725.0f;

// Arrow directions, indexing the arrow fields.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kUp = 2;
constexpr int kDown = 3;

// Remote arrow code -> direction; -1 for codes that are not arrows of that event.
int pressedDirection(int code) {
    // The codes run left, up, right, down, while the direction constants run left, right, up,
    // down, so subtracting 5 would not do: code 6 is up, which is index 2.
    switch (code) {
    case 5:
        return kLeft;
    case 6:
        return kUp;
    case 7:
        return kRight;
    case 8:
        return kDown;
    default:
        return -1;
    }
}

int releasedDirection(int code) {
    // Each release code is the press code plus 4, for example 5 and 9 for left. A press code
    // passed in here gives -1.
    switch (code) {
    case 9:
        return kLeft;
    case 10:
        return kUp;
    case 11:
        return kRight;
    case 12:
        return kDown;
    default:
        return -1;
    }
}

// In these three states the keys go to the widget layer, and stepState has no case for them, so
// the map, waves and level clock stand still.
bool panelOpen(int battleState) {
    return battleState == 8 || battleState == 9 || battleState == 10;
}

float random01() {
    // The double is below 1, but the largest draws round up to exactly 1.0f. The callers here use
    // the result for positions, scales, speeds and anchors, where 1 is just another value; it must
    // not be turned into an array index unclamped.
    return static_cast<float>(CGlobalData::randomUnit());
}

std::string frameName(const char* prefix, int m) {
    // The number is padded to two digits: prefix "LevelMap" with 2 gives "LevelMap02.png".
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d.png", prefix, m);
    return name;
}

// init loads the atlas under this name and onExit drops it under the same one, so both must pass
// the same level: level 3 gives "level/Level03.plist".
std::string levelAtlas(int level, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "level/Level%02d.%s", level, extension);
    return name;
}

const std::vector<engine::Node*>& childrenOf(const engine::Node* node) {
    // Static, because the function returns a reference: a null node must yield an empty list that
    // outlives the call, so callers can loop without a null check.
    static const std::vector<engine::Node*> none;
    return node ? node->getChildren() : none;
}

} // namespace

CGameLayer* CGameLayer::create() {
    auto* layer = new CGameLayer();
    // A layer whose init fails was never put in the autorelease pool, so it is deleted directly
    // here.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameLayer::~CGameLayer() = default;

// Fails only when the base layer does; missing batches or map pieces are tolerated and skipped
// later by null or empty checks. The order of the steps matters, because later ones read what
// earlier ones set, such as frameCache, winSize and levelId.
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
    // The times need a defined start, though checkArrowUp acts on them only once an arrow is
    // marked as released.
    arrowReleaseTime.fill(now);
    resurgenceCount = 0;
    bossNameShown = false;
    data.lastHitTime = now;
    data.maxHitCount = 0;
    data.hitCount = 0;
    data.enemyNum = 0;
    data.killNum = 0;

    // 2. The widget layer that the battle's panels live in.
    uiLayer = engine::ui::WidgetLayer::create();
    if (uiLayer) {
        addChild(uiLayer, kUiZ);
    }

    // 3. Containers.
    winSize = director.getWinSize();
    frameCache = &engine::SpriteFrameCache::getInstance();
    airLayer = engine::Node::create();
    addChild(airLayer, 31);
    bossLayer = engine::Node::create();
    addChild(bossLayer, 34);

    // 4. Atlases. The level's atlas is needed before the map is built from it.
    const int level = data.curLevelData.level;
    // This is the one atlas onExit removes again; the shared ones below stay in the cache.
    frameCache->addSpriteFramesWithFile(levelAtlas(level, "plist"), levelAtlas(level, "png"));
    frameCache->addSpriteFramesWithFile("Enemy/Enemy.plist", "Enemy/Enemy.png");
    frameCache->addSpriteFramesWithFile("effect/Effect.plist", "effect/Effect.png");
    frameCache->addSpriteFramesWithFile("effect/Effect01.plist", "effect/Effect01.png");
    frameCache->addSpriteFramesWithFile("item/Item.plist", "item/Item.png");
    frameCache->addSpriteFramesWithFile("UI/BossTips.plist", "UI/BossTips.png");

    // 5. Score counters and the level's figures.
    data.resetLevelScore();
    // A copy, so the figures taken from it are fixed for this battle even if the selected level
    // changes in the meantime.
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
    for (const auto& [batch, z] : batches) {
        if (batch) {
            addChild(batch, z);
        }
    }

    // 8. The craft spends the battle's first life.
    addPlayer();
    // lifeNum counts the lives left besides the craft in flight. resetLevelScore set it to 1, so
    // it drops to 0 here, and unless it is raised during the battle the first loss of the craft
    // leads to the resurrection branch of playerUpdate.
    data.lifeNum = std::max(0, data.lifeNum - 1);

    // 9. The map.
    mapLevel = levelId;
    createMapByLevel(mapLevel);

    // 10. Per-frame update and touches.
    schedule([this](float dt) { gameUpdate(dt); }, kUpdateKey);
    setTouchEnabled(true);

    // 11. The waves.
    flyList = data.getLevelPlaneData(levelId);
    flyCursor = 0;
    // State 2 is the wave phase; stepState does nothing useful before this is set.
    battleState = 2;

    // 12. The rockets' smoke trails, then the remote keys.
    particleBatchNode = engine::ParticleBatchNode::create("bullet/fire.png", 500);
    if (particleBatchNode) {
        addChild(particleBatchNode, 31);
    }
    setKeypadEnabled(true);

    audioEngine = &engine::AudioEngine::getInstance();
    return true;
}

void CGameLayer::onExit() {
    // Uses frameCache and levelId as init left them, so this relies on init having succeeded.
    frameCache->removeSpriteFramesFromFile(levelAtlas(levelId, "plist"));
    setTouchEnabled(false);
    engine::Layer::onExit();
}

void CGameLayer::addPlayer() {
    // The assignment replaces the previous craft in the member, so the old one must be taken out
    // of the layer before this is called.
    player = CPlayer::createPlayer(PLAYER_KINDS{CGlobalData::getSingleton().selectedPlaneId});
    addChild(player.get(), kPlayerZ);
}

// ---------------------------------------------------------------------------------------------
// Frame update

void CGameLayer::gameUpdate(float dt) {
    // Expired arrows are cleared before the move, so a key whose time is up no longer shifts the
    // craft in this frame. The game clock advances before stepState, which copies it into
    // lastDropTime during the boss fight.
    checkArrowUp();
    playerMove();
    CGlobalData::getSingleton().gameClock += dt;
    stepState(dt);
}

// States move forward 2, 3, 4, 5, 6. callBoss makes the step to 3 and setLevelEnd the step to 4,
// which can also come straight from 2; the remaining steps are made here.
void CGameLayer::stepState(float dt) {
    CGlobalData& data = CGlobalData::getSingleton();
    switch (battleState) {
    case 2:
        moveMap(dt);
        levelClock += dt;
        // levelClock advances only in this state. The frame that calls the boss still finishes the
        // calls below, so one last due enemy may leave; what then remains in flyList is never
        // released, since state 3 does not call releaseSpawn.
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
        break;
    case 4:
        landingTimer += dt;
        // About 210 frames at 60 a second. The timer goes back to zero because state 6 counts with
        // it again from the start.
        if (landingTimer > 3.5f) {
            landingTimer = 0.0f;
            battleState = 5;
        } else {
            moveMap(dt);
        }
        break;
    case 5:
        moveMap(dt);
        // State 5 lasts a single frame, which makes runLand a one-time call.
        if (player) {
            player->runLand();
        }
        battleState = 6;
        break;
    case 6:
        moveMap(dt);
        // Past 2.5 s the statistics screen takes over; it comes with its own screen code.
        landingTimer += dt;
        break;
    default: // statistics, stopped, resurrection panel
        break;
    }
}

void CGameLayer::callBoss() {
    // The warning banner and the boss's health bar come with the battle HUD.
    using BossFactory = CBoss* (*)();
    // The lambdas capture nothing, so they convert to plain function pointers, and the casts give
    // them the common return type the array needs. The order is the level order: a new boss goes
    // at the end.
    static constexpr BossFactory kBossOfLevel[] = {
        [] { return static_cast<CBoss*>(CBoss01::createBoss()); },
        [] { return static_cast<CBoss*>(CBoss02::createBoss()); },
        [] { return static_cast<CBoss*>(CBoss03::createBoss()); },
        [] { return static_cast<CBoss*>(CBoss04::createBoss()); },
        [] { return static_cast<CBoss*>(CBoss05::createBoss()); },
    };
    const int bossNumber = levelId;
    // Levels count from 1 and the table from 0, so level 3 takes entry 2, CBoss03. The check keeps
    // a level outside 1 to 5 from reading past the table.
    if (bossNumber >= 1 && bossNumber <= static_cast<int>(std::size(kBossOfLevel))) {
        bossLayer->addChild(kBossOfLevel[bossNumber - 1]());
    } else {
        engine::log("CGameLayer: level %d has no boss", bossNumber);
    }
    // Set even when the level has no boss. levelClock stays past bossTime, so remaining in state 2
    // would run this method again on every frame.
    battleState = 3;
    CGlobalData::getSingleton().bossHpPercentage = 100.0f;
    if (audioEngine) {
        audioEngine->playBackgroundMusic("sounds/BossMusic.ogg", true);
    }
}

void CGameLayer::releaseSpawn() {
    // Only the front entry is looked at, so entries that fall due together leave on
    // consecutive frames.
    if (flyCursor >= flyList.size() || !(levelClock > flyList[flyCursor].time)) {
        // Looking only at the front works because getLevelPlaneData builds the list in time order:
        // each wave starts from the last entry's time plus a gap that is not negative, and delays
        // inside a formation do not decrease.
        return;
    }
    const FLY_DATA entry = flyList[flyCursor];
    const int kind = entry.kind;
    const bool fiveWay = kind == 2 || kind == 3 || kind == 6 || kind == 9;
    // Kinds 2, 3, 6 and 9 get weapon 2 and the others weapon 3, so kind 6 gets 2 while kind 7 gets
    // 3.
    const ENEMY_WEAPON weapon{fiveWay ? 2 : 3};
    addAirEnemy(CEnemy::createEnemy(entry.kind, entry, weapon));
    flyList.erase(flyList.begin() + static_cast<std::ptrdiff_t>(flyCursor));
    // Erasing moves the next entry into the freed place, so the cursor must not advance as well,
    // or that entry would be skipped.
    flyCursor = 0;
}

void CGameLayer::playerUpdate() {
    CGlobalData& data = CGlobalData::getSingleton();
    // Player state 6 means this craft is used up. With lifeNum at 2 a new craft appears and 1 is
    // left; with 0 no craft is added and the director is paused.
    if (player && player->state == 6) {
        if (data.lifeNum == 0) {
            // The resurrection panel opens over the paused battle (with the HUD code).
            engine::Director::getInstance().pause();
            resurgenceCount += 1;
        } else {
            data.lifeNum = std::max(0, data.lifeNum - 1);
            // Has to come before addPlayer, which overwrites the pointer that identifies the old
            // craft.
            removeChild(player.get(), true);
            addPlayer();
        }
    }
    // Checked after the replacement, so a craft added in this same frame is the one sent into
    // automatic flight. The flag stays set, but state 4 no longer calls this method, so
    // setLevelEnd runs once.
    if (data.isLevelClear) {
        setLevelEnd();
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
// Containers

const std::vector<engine::Node*>& CGameLayer::getAirEnemyArray() const {
    return childrenOf(airLayer);
}

const std::vector<engine::Node*>& CGameLayer::getBossEnemyArray() const {
    return childrenOf(bossLayer);
}

void CGameLayer::addAirEnemy(engine::Node* node) {
    if (airLayer && node) {
        airLayer->addChild(node);
    }
}

// Like the other add methods, this quietly ignores a null sprite or a batch that was not created.
// The sprite is then not attached to anything, and the caller is not told.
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
    // The batch filled by addBulletBatch is left out, so its sprites stay on screen.
    for (engine::SpriteBatchNode* batch : {aBulletBatch, bBulletBatch, airBulletBatch}) {
        if (!batch) {
            continue;
        }
        // Bullets only mark themselves, so the child list does not change under the walk.
        for (engine::Node* child : batch->getChildren()) {
            auto* bullet = dynamic_cast<CBullet*>(child);
            if (!bullet) {
                // Ends the walk of this batch only; the next batch is still handled. The loop
                // counts on these batches holding nothing but CBullet objects.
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

// ---------------------------------------------------------------------------------------------
// Map

int CGameLayer::createMapByLevel(int m) {
    // Returns 1 when the two main map copies were placed and 0 otherwise. Pieces added before a 0
    // stay in the layer and keep moving.
    const float W = winSize.width;
    const float H = winSize.height;
    const bool turning = m == 2; // map 2's pieces are scattered and turn

    // A piece whose frame the cache lacks is left out.
    auto pieceSprite = [this](const std::string& name) -> engine::Sprite* {
        // The cache is asked first, so a level may ship without some of the pieces; callers test
        // for null.
        return frameCache->getSpriteFrameByName(name)
                   ? engine::Sprite::createWithSpriteFrameName(name)
                   : nullptr;
    };

    if (engine::Sprite* backdrop = pieceSprite(frameName("LevelMapStop", m))) {
        backdrop->setPosition(W / 2, H / 2);
        backdrop->setScale(2.0f);
        addChild(backdrop, 1);
    }

    if (engine::Sprite* low = pieceSprite(frameName("LevelMapLow", m))) {
        const float h = low->getContentSize().height;
        // With a width of 1280 the centre falls between 256 and 1024, and it starts at the top
        // edge or up to half the piece's unscaled height above it.
        low->setPosition(0.2f * W + 0.6f * W * random01(), H + 0.5f * h * random01());
        low->setScale(2.0f);
        addChild(low, 2);
        // This list gets just one sprite, and moveMap recycles only lists of two or more, so the
        // low piece drifts down once and does not return.
        lowMapSprites.push_back(low);
        if (turning) {
            low->setPositionX(low->getContentSize().width / 2);
        }
    }

    for (int k = 1; k <= 4; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d_%02d.png", "LevelMiddle", m, k);
        engine::Sprite* sprite = pieceSprite(name);
        if (!sprite) {
            continue;
        }
        MIDDLE_MAP piece;
        piece.speed = 30.0f + 30.0f * random01();
        const float h = sprite->getContentSize().height;
        const float x = 0.2f * W + 0.6f * W * random01();
        // Higher k starts higher, in overlapping bands: piece 1 lies within one height of the top
        // edge on either side, piece 4 two to four heights above it. This spreads out the pieces'
        // arrival.
        sprite->setPosition(x, H + h * (static_cast<float>(k - 2) + 2.0f * random01()));
        sprite->setScale(2.0f);
        if (turning) {
            const float ax = random01();
            sprite->setAnchorPoint(engine::Vec2{ax, random01()});
            sprite->setScale(1.0f + random01());
            // Maps the draw to a spin between -20 and 20 per second in either direction: 0.75
            // gives 10, 0.5 gives none.
            piece.rotationSpeed = (2.0f * random01() - 1.0f) * 20.0f;
        }
        addChild(sprite, 3);
        piece.sprite = sprite;
        middleMaps.push_back(piece);
    }

    const std::string mainName = frameName("LevelMap", m);
    engine::Sprite* first = pieceSprite(mainName);
    engine::Sprite* second = pieceSprite(mainName);
    if (!first || !second) {
        // mapSprites stays empty then, which moveMap handles by scrolling nothing.
        return 0;
    }
    first->setPosition(W / 2, H / 2);
    addChild(first, 1);
    second->setPosition(W / 2, 1.5f * H);
    addChild(second, 4);
    // Unsmoothed sampling keeps the seam between the two copies invisible.
    if (engine::Texture* texture = first->getTexture()) {
        texture->setAliasTexParameters();
    }
    // Order matters: moveMap takes the front as the lowest copy and the back as the highest. The
    // lists hold plain pointers, so a piece must not be removed from the layer while it is still
    // listed.
    mapSprites.push_back(first);
    mapSprites.push_back(second);
    return 1;
}

void CGameLayer::moveMap(float dt) {
    const float H = winSize.height;
    // A copy that has left the screen goes above the last one, exactly one screen higher, so
    // the copies never drift apart however long a frame is.
    auto scroll = [&](std::vector<engine::Sprite*>& sprites, float step) {
        for (engine::Sprite* sprite : sprites) {
            sprite->setPosition(sprite->getPosition() + mapDir * step);
        }
        // With a height of 720, copies at -361 and 359 become 359 and 1079, still 720 apart. The
        // size check also keeps front and back from being used on an empty list.
        if (sprites.size() >= 2 && sprites.front()->getPositionY() < -H / 2) {
            engine::Sprite* front = sprites.front();
            front->setPositionY(sprites.back()->getPositionY() + H);
            // Rotating the list keeps the lowest copy in front for the next check.
            sprites.erase(sprites.begin());
            sprites.push_back(front);
        }
    };
    scroll(mapSprites, dt * mapSpeed);
    scroll(lowMapSprites, dt * 5.0f);

    const float W = winSize.width;
    const bool turning = mapLevel == 2;
    for (MIDDLE_MAP& piece : middleMaps) {
        engine::Sprite* sprite = piece.sprite;
        sprite->setPosition(sprite->getPosition() + mapDir * (dt * piece.speed));
        sprite->setRotation(sprite->getRotation() + dt * piece.rotationSpeed);
        const engine::Size& size = sprite->getContentSize();
        // Pieces are recycled instead of created anew. One 200 high on a 720 screen goes once it
        // is below -200 and comes back between 920 and 1120, out of sight, with a new column and
        // speed so the pattern does not repeat.
        if (sprite->getPositionY() < -size.height) {
            sprite->setPositionY(H + size.height * (1.0f + random01()));
            sprite->setPositionX(0.2f * size.width * (2.0f * random01() - 1.0f) + W * random01());
            piece.speed = 30.0f + 30.0f * random01();
            if (turning) {
                sprite->setScale(1.0f + random01());
                const float ax = random01();
                sprite->setAnchorPoint(engine::Vec2{ax, random01()});
                piece.rotationSpeed = (2.0f * random01() - 1.0f) * 20.0f;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Control

void CGameLayer::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) {
        return;
    }
    const engine::Touch& touch = touches.front();
    // Remembered so that onTouchesMoved can ignore another finger, whose position would otherwise
    // make the target jump.
    touchId = touch.id;
    if (player && touch.location.y < kTouchLimitY) {
        player->setBeginPoint(touch.location);
    }
}

void CGameLayer::onTouchesMoved(const std::vector<engine::Touch>& touches) {
    if (touches.empty() || !player) {
        return;
    }
    const engine::Touch& touch = touches.front();
    if (touch.location.y >= kTouchLimitY || touch.id != touchId) {
        return;
    }
    // The finger's displacement moves the target point; the craft steers toward it.
    const engine::Vec2 delta = touch.location - player->getBeginPoint();
    player->setTargetPoint(player->getTargetPoint() + delta);
    // Makes the next delta count only new movement. A finger going from (100, 100) to (110, 95)
    // shifts the target by (10, -5); without this line that shift would be added again with the
    // next event.
    player->setBeginPoint(touch.location);
}

void CGameLayer::onTouchesEnded(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) {
        return;
    }
    const engine::Touch& touch = touches.front();
    if (player) {
        player->setBeginPoint(touch.location);
    }
    touchId = touch.id;
}

void CGameLayer::onArrowPressed(int code) {
    if (panelOpen(battleState)) {
        // An open panel takes the arrows for its focus.
        if (uiLayer) {
            uiLayer->onArrowPressed(code);
        }
        return;
    }
    const int direction = pressedDirection(code);
    if (direction >= 0) {
        arrowHeld[static_cast<std::size_t>(direction)] = true;
        // Drops a release still waiting out its delay, so checkArrowUp does not stop a key that is
        // down again.
        arrowReleased[static_cast<std::size_t>(direction)] = false;
    }
}

void CGameLayer::onArrowReleased(int code) {
    // Not blocked by an open panel, unlike a press: an arrow held when the panel opened would
    // otherwise stay held after it closes.
    const int direction = releasedDirection(code);
    if (direction >= 0) {
        // Only the moment is noted here; checkArrowUp clears the held flag once the delay has
        // passed.
        arrowReleaseTime[static_cast<std::size_t>(direction)] = engine::Clock::now();
        arrowReleased[static_cast<std::size_t>(direction)] = true;
    }
}

void CGameLayer::onCenterPressed() {
    onEnterPressed();
}

void CGameLayer::onEnterPressed() {
    if (panelOpen(battleState)) {
        if (uiLayer) {
            uiLayer->onEnterPressed();
        }
        return;
    }
    // Without a panel the key fires the bomb; the bomb comes with the HUD code.
}

void CGameLayer::checkArrowUp() {
    // With the delay option a released key keeps the craft going for 0.3 s more, so a quick
    // re-press carries on without a stop.
    const std::int64_t delay = CGlobalData::getSingleton().isDelayState ? 300000 : 0;
    const engine::TimeStamp now = engine::Clock::now();
    for (std::size_t i = 0; i < arrowHeld.size(); ++i) {
        // Released at 10.9 s and checked at 11.1 s, the difference is 0 s and 200000 microseconds,
        // so with the delay option the key still counts as held; at 11.2 s it reaches 300000 and
        // is dropped.
        const engine::TimeStamp d = timeSub(now, arrowReleaseTime[i]);
        // Whole seconds are tested separately, because 1 s and 50000 microseconds is past the
        // delay although its microsecond part alone is not.
        if ((d.seconds > 0 || d.microseconds >= delay) && arrowReleased[i]) {
            arrowHeld[i] = false;
        }
    }
}

void CGameLayer::playerMove() {
    if (!player) {
        return;
    }
    // The steps are per frame and not scaled by time, and opposite arrows held together cancel
    // out. The craft's position is changed directly here, while touches move its target point.
    engine::Vec2 p = player->getPosition();
    if (arrowHeld[kLeft]) {
        p.x -= keyStepX;
    }
    if (arrowHeld[kRight]) {
        p.x += keyStepX;
    }
    if (arrowHeld[kUp]) {
        p.y += keyStepY;
    }
    if (arrowHeld[kDown]) {
        p.y -= keyStepY;
    }
    player->setPosition(p);
}

void CGameLayer::moveInfClean() {
    // Stops the key movement at once, without any release delay. A key that is still down moves
    // the craft again only after a new press event.
    arrowHeld.fill(false);
}

engine::TimeStamp CGameLayer::timeSub(engine::TimeStamp a, engine::TimeStamp b) {
    return CGlobalData::timeSUB(a, b);
}
