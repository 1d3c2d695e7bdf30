/*
 * Runs an air enemy from spawn to removal. Setup copies its values from the data table, starts one
 * action sequence for the flight and schedules enemyUpdate(), which acts on `state` every frame. A
 * callback inside an attack flight sets state 2 to allow firing; a lethal hit or a ram stops the
 * flight and sets state 3 for the explosion. When that ends, the drops are made and state 4 lets
 * the next update remove the node. An enemy that completes its path is removed directly, without
 * score or drops.
 */
#include "Classes/objects/Enemy.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/CraftPicture.h"
#include "Classes/objects/Player.h"
#include "Classes/objects/Props.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr float kContentWidth = 84.0f;
constexpr float kContentHeight = 67.0f;

// A spawn point on the wrong side of a turn would give a negative time: such an enemy turns at
// once instead.
double notNegative(double seconds) {
    return std::max(0.0, seconds);
}

} // namespace

CEnemy* CEnemy::createEnemy(ENEMY_KINDS kind, FLY_DATA data, ENEMY_WEAPON weapon) {
    return engine::created(new CEnemy(), [&](CEnemy* enemy) {
        // createSprite() also starts the flight, which reads `attitude` and `startPos`, so both
        // must be filled in before it is called.
        enemy->weapon = weapon;
        enemy->attitude = data.attitude;
        enemy->startPos = data.pos;
        enemy->createSprite(kind);
    });
}

CEnemy::~CEnemy() = default;

void CEnemy::createSprite(ENEMY_KINDS enemyKind) {
    winSize = engine::Director::getInstance().getWinSize();
    frameCache = &engine::SpriteFrameCache::getInstance();
    CGlobalData& data = CGlobalData::getSingleton();
    const ENEMY_DATA row = data.getDataByKind(enemyKind);
    kind = row.kind;
    spriteNo = row.spriteNo;
    score = row.score;
    speed = row.speed;
    hp = row.hp;
    damage = row.damage;

    setContentSize(engine::Size{kContentWidth, kContentHeight});
    // Frames "Enemy" + two-digit picture number + two-digit frame number.
    CraftPicture picture =
        addCraftPicture(*this, engine::Vec2{kContentWidth / 2, kContentHeight / 2}, [this](int i) {
            char name[32];
            // Picture 3, frame 1 gives "Enemy0301.png".
            std::snprintf(name, sizeof name, "%s%02d%02d.png", "Enemy", spriteNo, i);
            return std::string(name);
        });
    bodySprites = std::move(picture.bodySprites);
    frameIndex = static_cast<int>(picture.middle);
    effectNode = picture.effectNode;

    fireInterval = random01() + 2.0f;
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    // Must come before startFlight(): a MoveTo sets out from wherever the node stands when it
    // begins.
    setPosition(startPos);

    startFlight();

    const int level = currentLevel();
    // Level 1 adds nothing, level 3 adds 4. fireBullet() adds the same amount to `damage` once
    // more, so at level 3 a ram deals 4 above the table's value and a bullet record carries 8
    // above it.
    hp += 2 * level - 2;
    damage += 2 * level - 2;

    state = 1;
    scheduleMember<CEnemy, &CEnemy::enemyUpdate>(kUpdateKey);
    setTag(kTag);
    data.enemyNum += 1;
}

void CEnemy::startFlight() {
    using engine::CallFunc;
    using engine::DelayTime;
    using engine::MoveTo;
    using engine::RotateBy;
    using engine::Sequence;
    using engine::Vec2;

    const float x0 = startPos.x;
    const float y0 = startPos.y;
    CallFunc* finish = CallFunc::create([this] { finishCallback(); });
    // The attack attitudes fly to P, hold there (firing from the middle of the pause) and then
    // dive off the bottom.
    auto attackPath = [&](Vec2 p) {
        // Firing is allowed 4.5 s into the path, the dive starts 1.2 s later and the whole path
        // takes 9.2 s.
        return Sequence::create(MoveTo::create(3.5, p), DelayTime::create(1.0),
                                CallFunc::create([this] { attackCallback(); }),
                                DelayTime::create(1.2), MoveTo::create(3.5, Vec2{p.x, -100.0f}),
                                finish);
    };

    engine::Action* path = nullptr;
    switch (static_cast<int>(attitude)) {
    case 4:
        path = attackPath(Vec2{x0, 400.0f + 200.0f * random01()});
        break;
    case 5:
    case 6:
    case 7:
        // The time grows with the distance to y = -100, which keeps the speed the same for every
        // start height above it: y0 = 700 takes 3.5 s, y0 = 300 takes 1.75 s.
        path = Sequence::create(
            MoveTo::create(notNegative((y0 + 100.0) / 800.0 * 3.5), Vec2{x0, -100.0f}), finish);
        break;
    case 9:
        path = attackPath(Vec2{500.0f + 100.0f * random01(), y0});
        break;
    case 10:
        path = attackPath(Vec2{780.0f + 100.0f * random01(), y0});
        break;
    case 11: {
        const float px = 300.0f + 100.0f * random01();
        path = attackPath(Vec2{px, 450.0f + 100.0f * random01()});
        break;
    }
    case 12: {
        const float px = 780.0f + 100.0f * random01();
        path = attackPath(Vec2{px, 450.0f + 100.0f * random01()});
        break;
    }
    case 13:
    case 14: {
        // Mirrored and swung round a pivot beside the enemy: a loop up from below.
        const bool left = attitude == 13;
        setRotationX(180.0f);
        // A node's position is that of its anchor. An anchor of 2.0 or -1.0 lies 1.5 widths (126
        // px) from the middle of the box, so RotateBy swings the body along an arc instead of
        // spinning it on the spot.
        setAnchorPoint(Vec2{left ? 2.0f : -1.0f, 0.5f});
        path = Sequence::create(MoveTo::create(1.3, Vec2{x0, 500.0f}),
                                RotateBy::create(1.2, left ? 160.0f : -160.0f),
                                MoveTo::create(1.6, Vec2{left ? 480.0f : 800.0f, -100.0f}), finish);
        break;
    }
    case 15:
    case 16:
        setRotation(attitude == 15 ? -35.0f : 35.0f);
        // Timed by height alone: y0 = 820 takes 3.5 s however far the enemy has to go sideways to
        // x = 640.
        path = Sequence::create(
            MoveTo::create(notNegative((y0 + 100.0) * 3.5 / 920.0), Vec2{640.0f, -100.0f}), finish);
        break;
    case 17:
        setRotation(-90.0f);
        // The level run covers 400 px in 1.5 s, so x0 = -100 takes 1.5 s. The RotateBy of no
        // duration then turns the enemy at once from -90 to -36.4 degrees for the dive.
        path = Sequence::create(
            MoveTo::create(notNegative((300.0 - x0) * 1.5 / 400.0), Vec2{300.0f, y0}),
            RotateBy::create(0.0, 53.6f), MoveTo::create(1.4, Vec2{640.0f, -100.0f}), finish);
        break;
    case 18:
        setRotation(90.0f);
        // The mirror image of 17: x0 = 1380 takes 1.5 s, and the turn ends at 36.4 degrees.
        path = Sequence::create(
            MoveTo::create(notNegative((x0 - 980.0) * 1.5 / 400.0), Vec2{980.0f, y0}),
            RotateBy::create(0.0, -53.6f), MoveTo::create(1.4, Vec2{640.0f, -100.0f}), finish);
        break;
    default: // 0, 1, 2, 3, 8 and anything the generator does not make
        path = Sequence::create(MoveTo::create(3.5, Vec2{x0, -100.0f}), finish);
        break;
    }
    runAction(path);
}

void CEnemy::enemyUpdate(float dt) {
    switch (state) {
    case 1:
        boundPlayer();
        break;
    case 2:
        fireBullet(dt);
        boundPlayer();
        break;
    case 4:
        // The node may be destroyed by this call, so the update returns without touching a member
        // again.
        finishCallback();
        return;
    default:
        break;
    }
    // The time counts from the hit that turned the body red. Further hits while it is red do not
    // restart it, so under steady fire the body goes white after 0.1 s and the next hit reddens it
    // again.
    if (!isNormalColour && state <= 3) {
        flashTimer += dt;
        if (flashTimer > 0.1f) {
            flashTimer = 0.0f;
            tintBody(bodySprites, engine::Color3B::white());
            isNormalColour = true;
        }
    }
}

void CEnemy::fireBullet(float dt) {
    fireTimer += dt;
    // `fireTimer` starts at 3 and the interval is 2 plus a random part, so with a draw between 0
    // and 1 the first update in state 2 already fires.
    if (fireTimer <= fireInterval) {
        return;
    }
    fireTimer = 0.0f;
    shotCount += 1;
    // Each weapon fires one fan downward, on its first firing only.
    if (shotCount > 1) {
        return;
    }
    std::vector<engine::Vec2> directions;
    switch (static_cast<int>(weapon)) {
    case 2:
        for (int i = 0; i < 5; ++i) {
            // x runs over -0.4, -0.2, 0, 0.2 and 0.4, a fan symmetrical about straight down.
            directions.push_back(engine::Vec2{0.2f * static_cast<float>(i) - 0.4f, -1.0f});
        }
        break;
    case 3:
        for (int i = 0; i < 2; ++i) {
            // Two shots, at x = -0.2 and 0.2, with none straight down.
            directions.push_back(engine::Vec2{0.4f * static_cast<float>(i) - 0.2f, -1.0f});
        }
        break;
    default:
        return;
    }
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    BULLET_DATA record;
    record.kind = BULLET_KINDS{2};
    record.spriteNo = 21;
    record.speed = 400.0f;
    // Later levels hit harder.
    record.damage = damage + 2 * currentLevel() - 2;
    const engine::Rect box = boundingBox();
    const engine::Vec2 centre{box.getMinX() + getContentSize().width / 2,
                              box.getMinY() + getContentSize().height / 2};
    for (const engine::Vec2& d : directions) {
        // Brought to length 1, because the bullet's speed is counted along this vector; otherwise
        // the outer shots would fly faster than the middle one.
        record.direction = d.normalized();
        CBullet* bullet = CBullet::createBullet(CBullet::kEnemyBulletTag, record, BULLET_KINDS{3});
        bullet->setPosition(centre);
        battle->addABulletBatch(bullet);
    }
}

void CEnemy::boundPlayer() {
    Battlefield* battle = battlefield();
    CPlayer* plane = battle ? battle->getPlayer() : nullptr;
    if (!plane || plane->isDead() || !plane->boundingBox().intersectsRect(boundingBox())) {
        return;
    }
    plane->underAttack(damage);
    // Ramming kills whatever hit points are left. It also moves `state` to 3, where enemyUpdate()
    // no longer calls this method, so one overlap hurts the plane once and not on every frame.
    die();
}

void CEnemy::underAttack(int hitDamage) {
    // Counted before the state check, so a hit on an enemy that is already exploding still raises
    // the hit count.
    CGlobalData::getSingleton().updateHitCount();
    if (state > 2) {
        return;
    }
    hp = saturatingSub(hp, hitDamage);
    if (isNormalColour) {
        tintBody(bodySprites, engine::Color3B::red());
        isNormalColour = false;
    }
    // Exactly 0 hit points still flies.
    if (hp >= 0) {
        // With 10 hit points, two hits of 5 leave 0 and the enemy flies on; a third brings it to
        // -5 and kills it.
        return;
    }
    die();
}

// Both callers get here only from a state of 2 or below, and setting 3 first shuts them out, so
// score and kill count are added once per enemy.
void CEnemy::die() {
    state = 3;
    hp = 0;
    // With no body sprites the index is 0 and points at nothing, hence the size check.
    if (frameIndex >= 0 && static_cast<std::size_t>(frameIndex) < bodySprites.size()) {
        bodySprites[static_cast<std::size_t>(frameIndex)]->setVisible(false);
    }
    CGlobalData& data = CGlobalData::getSingleton();
    data.addScore(score);
    engine::AudioEngine::getInstance().playEffect("sounds/BangSound01.ogg");
    // Ends the flight. Left running, its attackCallback() could put `state` back to 2 in the
    // middle of the explosion, or its finish could remove the enemy early.
    stopAllActions();
    data.killNum += 1;
    runEffect();
}

bool CEnemy::isInScene() const {
    const engine::Rect box = boundingBox();
    const float x = box.getMidX();
    const float y = box.getMidY();
    return x > 0.0f && x < winSize.width && y > 0.0f && y < winSize.height - 60.0f;
}

void CEnemy::runEffect() {
    runExplosion(*effectNode, "Explode01%02d.png", 0.0505f, [this] { removeSelf(); });
}

void CEnemy::removeSelf() {
    CGlobalData& data = CGlobalData::getSingleton();
    const float gap = currentLevel() == 1 ? 2.5f : 5.0f;
    Battlefield* battle = battlefield();
    const engine::Rect box = boundingBox();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // `lastDropTime` is shared by all enemies, so the gap limits drops across the whole battle:
    // over 2.5 s on level 1, over 5 s later. The 0.6 chance is drawn only once the gap has passed,
    // and a failed draw leaves the clock alone for the next enemy to try.
    if (std::abs(data.gameClock - data.lastDropTime) > gap && random01() < 0.6f) {
        data.lastDropTime = data.gameClock;
        CProps* power = CProps::createItem(ITEM_KINDS{2});
        power->setPosition(box.getMinX() + w / 2, box.getMinY() + h / 2);
        if (battle) {
            battle->addItemBatch(power);
        }
    }
    // Up to four gems, scattered over the enemy's box.
    for (int c = 0; c < static_cast<int>(5.0f * random01()); ++c) {
        // The loop's limit is drawn anew before each gem. With even draws from 0 up to 1, the
        // first gem has a chance of 80 percent, and each further one, if reached, 60, 40 and 20
        // percent.
        CProps* gem = CProps::createItem(ITEM_KINDS{11});
        const float rx = random01();
        const float ry = random01();
        gem->setPosition(box.getMinX() + w * rx, box.getMinY() + h * ry);
        if (battle) {
            battle->addItemBatch(gem);
        }
    }
    // This runs inside an action of the child effect sprite, so the node is only marked here and
    // enemyUpdate() removes it.
    state = 4;
}

void CEnemy::attackCallback() {
    // Nothing sets 1 again, so the enemy stays in state 2 through the dive that follows the pause.
    state = 2;
}

void CEnemy::finishCallback() {
    removeAllChildren(true);
    removeFromParent(true);
}
