#include "Classes/objects/Bullet.h"

#include "Classes/data/GlobalData.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/Player.h"

#include "engine/action/Actions.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/NodeRuntime.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

std::string bulletFrame(int spriteNo, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d_%02d.png", "Bullet", spriteNo, frame);
    return name;
}

} // namespace

CBullet* CBullet::createBullet(int tag, BULLET_DATA data, BULLET_KINDS kind) {
    return engine::created(new CBullet(), [&](CBullet* bullet) {
        bullet->kind = data.kind;
        bullet->spriteNo = data.spriteNo;
        bullet->speed = data.speed;
        bullet->direction = data.direction;
        bullet->damage = data.damage;
        bullet->amplitude = data.amplitude;
        bullet->setTag(tag);
        if (tag == kEnemyBulletTag) {
            bullet->setColor(kEnemyTint);
        }
        bullet->levelNo = CGlobalData::getSingleton().curLevelData.level;

        // An unknown picture number draws the default bullet but keeps the motion of its kind.
        if (!engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                bulletFrame(data.spriteNo, 1))) {
            bullet->createDefaultSprite();
        } else {
            switch (static_cast<int>(kind)) {
            case BulletKind::kTrackRocket:
                bullet->createTrackRocket();
                break;
            case BulletKind::kLaser:
                bullet->createLaser();
                break;
            case BulletKind::kLeftRocket:
            case BulletKind::kRightRocket:
                bullet->createRocket();
                break;
            default:
                bullet->createSprite();
                break;
            }
        }
        bullet->scheduleMember<CBullet, &CBullet::step>(kUpdateKey);
    });
}

CBullet::~CBullet() = default;

float CBullet::headingOf(engine::Vec2 d) {
    if (d.x == 0.0f && d.y == 0.0f) {
        return 0.0f;
    }
    if (d.y == 0.0f) {
        return d.x < 0.0f ? -90.0f : 90.0f;
    }
    float a = std::atan(d.x / d.y) * kRadiansToDegrees;
    if (d.y < 0.0f) {
        a = d.x < 0.0f ? std::abs(a) + 180.0f : 180.0f - std::abs(a);
    }
    return a;
}

void CBullet::startFlying(const char* firstFrame) {
    winSize = engine::Director::getInstance().getWinSize();
    frameCache = &engine::SpriteFrameCache::getInstance();
    // A missing first frame leaves the bullet without a picture; it still flies and hits.
    if (!initWithSpriteFrameName(firstFrame)) {
        init();
    }
    state = 1;
}

void CBullet::blink() {
    blinking = true;
    glowPhase.start(getOpacity());
    // The scheduler the bullet's own timer runs on, which is what steps the glow.
    const engine::NodeRuntime* runtime = engine::NodeRuntime::installed();
    glowClock = runtime ? &runtime->getScheduler() : nullptr;
    glowStartTick = glowClock ? glowClock->currentTick().number : 0;
}

inline void CBullet::glow() {
    if (!blinking || !glowClock) {
        return;
    }
    const engine::Scheduler::Tick& tick = glowClock->currentTick();
    if (tick.number == glowStartTick) {
        return;
    }
    if (glowPhase.advance(tick.seconds, getOpacity())) {
        setOpacity(glowPhase.opacity());
    }
}

void CBullet::createDefaultSprite() {
    startFlying("Bullet22_01.png");
    setRotation(headingOf(direction));
    blink();
}

void CBullet::createSprite() {
    startFlying(bulletFrame(spriteNo, 1).c_str());
    setRotation(headingOf(direction));
    blink();
}

void CBullet::createTrackRocket() {
    startFlying(bulletFrame(spriteNo, 1).c_str());
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    setRotation(headingOf(direction));
    setScale(0.5f);
    runAction(engine::ScaleTo::create(2.0, 1.0f));

    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    trail = engine::ParticleSystem::create("bullet/TrackBall02.plist");
    if (trail) {
        trail->setPosition(getPosition());
        battle->addParticleBatchNode(trail.get());
    }
}

void CBullet::createLaser() {
    startFlying(bulletFrame(spriteNo, 1).c_str());
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    setRotation(headingOf(direction));
}

void CBullet::createRocket() {
    startFlying("Bullet24_01.png");
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    // The flame flickers through the rocket's own frames.
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "Bullet%02d_%%02d.png", spriteNo);
    engine::Animation* flame = engine::Animation::createWithFramePattern(pattern, 0.1f);
    flame->setRestoreOriginalFrame(true);
    if (!flame->getFrames().empty()) {
        runAction(engine::RepeatForever::create(engine::Animate::create(flame)));
    }
    // Enemy rockets fly downward: their picture is turned upside down.
    if (getTag() == kEnemyBulletTag) {
        setFlipY(true);
    }
}

inline void CBullet::moveTo(engine::Vec2 p) {
    engine::Sprite::setPosition(p);
    if (trail) {
        trail->setPosition(p);
    }
}

void CBullet::setPosition(engine::Vec2 p) {
    moveTo(p);
}

inline void CBullet::fly(float dt) {
    if (state == 1) {
        const engine::Vec2 p = getPosition();
        const engine::Size& size = getContentSize();
        if (p.y < -size.height || p.y > winSize.height + size.height || p.x < -size.width ||
            p.x > winSize.width + size.width) {
            state = 3;
        }
        moveLogic(dt);
    } else if (state == 3) {
        leave();
        return;
    }
    fighterLogic(dt);
}

// The glow, the flight and the hit test are one body: every bullet of a battle takes them
// every frame, and only the rare turns (a homing or side rocket), the hits and the leaving are
// calls of their own.
void CBullet::step(float dt) {
    glow();
    fly(dt);
}

void CBullet::bulletUpdate(float dt) {
    fly(dt);
}

void CBullet::leave() {
    if (trail) {
        trail->removeFromParent(true);
        trail = nullptr;
    }
    removeFromParent(true);
}

void CBullet::checkTarget() {
    Battlefield* battle = battlefield();
    CPlayer* craft = battle ? battle->getPlayer() : nullptr;
    if (getTag() == kEnemyBulletTag && craft && !craft->isDead()) {
        target = craft;
        targetTag = CPlayer::kTag;
    } else {
        target = nullptr;
        targetTag = 0;
    }
}

inline void CBullet::moveLogic(float dt) {
    const int motion = static_cast<int>(kind);
    // Almost every bullet flies straight: neither homing nor sliding from under a wing, and
    // with no craft to keep an eye on.
    if (motion != BulletKind::kTrackRocket && targetTag != CPlayer::kTag &&
        !((motion == BulletKind::kLeftRocket || motion == BulletKind::kRightRocket) &&
          dropTimer < 0.5f)) {
        moveTo(getPosition() + direction * (speed * dt));
        return;
    }
    steer(dt);
}

void CBullet::steer(float dt) {
    const int motion = static_cast<int>(kind);
    const bool homing = motion == BulletKind::kTrackRocket;
    if ((targetTag == CPlayer::kTag && (!target || target->isDead())) || (!target && homing)) {
        checkTarget();
    }

    engine::Vec2 p = getPosition();
    if (homing && targetTag == CPlayer::kTag && target) {
        homingTimer += dt;
        // Hard turns at launch, then the rocket nearly gives up chasing.
        turnRate = homingTimer > 4.0f ? 6.0f : 120.0f;
        const float wanted = headingOf(target->getPosition() - p);
        const float r = std::fmod(getRotation(), 360.0f);
        float d = wanted - r;
        if (d > 180.0f) {
            d -= 360.0f;
        } else if (d < -180.0f) {
            d += 360.0f;
        }
        const float turned = r + (d > 0.0f ? turnRate * dt : -turnRate * dt);
        setRotation(turned);
        const float radians = turned / kRadiansToDegrees;
        direction = engine::Vec2{std::sin(radians), std::cos(radians)};
    } else if ((motion == BulletKind::kLeftRocket || motion == BulletKind::kRightRocket) &&
               dropTimer < 0.5f) {
        // Released sideways from under the wing; the backward step cancels the forward one.
        dropTimer += dt;
        p.x += motion == BulletKind::kLeftRocket ? -80.0f * dt : 80.0f * dt;
        p.y -= speed * dt * direction.y;
    }
    moveTo(p + direction * (speed * dt));
}

inline void CBullet::fighterLogic(float dt) {
    if (state != 0 && state != 1) {
        return;
    }
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    const HitEdges box = edgesInLayer(this);

    if (getTag() == kPlayerBulletTag) {
        // Most of the time the bullet is nowhere near the wave and there is no boss: that is
        // known without a call.
        if (!battle->getAirTargets().edges().missesAll(box) || !battle->getBossTargets().empty()) {
            hitTargets(*battle, box, dt);
        }
        return;
    }
    if (getTag() == kEnemyBulletTag) {
        CPlayer* craft = battle->getPlayer();
        if (craft && !craft->isDead() && craft->hitEdges().overlaps(box)) {
            // The craft ignores hits outside its active state, but the bullet is spent.
            craft->underAttack(damage);
            state = 3;
        }
    }
}

void CBullet::hitTargets(Battlefield& battle, const HitEdges& box, float dt) {
    // The targets' boxes come from the battle's hit board, taken once for all the bullets
    // (and again whenever a target moves, comes or goes). Nothing below changes the board
    // before the scan ends: it stops at the first hit. The boxes are tested first, a whole
    // block of them at once: almost every pair misses.
    const HitBoard::AirTargets& air = battle.getAirTargets();
    const bool done = air.edges().visitOverlapping(box, [&](std::size_t i) {
        CEnemy* enemy = air[i].enemy;
        if (enemy->getTag() != CEnemy::kTag || !enemy->isCheck()) {
            return false;
        }
        if (!hasSunkIn(dt, 0.06f)) {
            return true;
        }
        enemy->underAttack(damage);
        Explode(kind);
        CGlobalData& data = CGlobalData::getSingleton();
        if (data.superBombNum < 1) {
            data.superBombCharge = std::min(100.0f, data.superBombCharge + 0.15f);
        }
        state = 3;
        return true;
    });
    if (done) {
        return;
    }
    for (const HitBoard::BossTarget& target : battle.getBossTargets()) {
        CBoss* boss = target.boss;
        if (boss->getTag() != CBoss::kTag || !boss->isCheck() || !target.edges.overlaps(box)) {
            continue;
        }
        // The boss's armour holds a shot longer than a fighter's skin does.
        if (!hasSunkIn(dt, 0.2f)) {
            return;
        }
        boss->underAttack(damage);
        Explode(kind);
        // Hits on the boss do not charge the bomb gauge.
        state = 3;
        return;
    }
}

bool CBullet::hasSunkIn(float dt, float longestDelay) {
    // Bullets sink in for a moment before they land, so a stream spreads its hits.
    hitTimer += dt;
    if (hitTimer < random01() * longestDelay) {
        return false;
    }
    hitTimer = 0.0f;
    return true;
}

void CBullet::Explode(BULLET_KINDS sparkKind) {
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    engine::Sprite* spark = engine::Sprite::createWithSpriteFrameName("hit0101.png");
    if (!spark) {
        return;
    }
    spark->setPosition(getPosition() + engine::Vec2{0.0f, getContentSize().height / 2});
    spark->setScale(0.3f);
    battle->addBulletBatch(spark);
    engine::Animation* animation = engine::Animation::createWithFramePattern(
        static_cast<int>(sparkKind) == 0 ? "hit01%02d.png" : "hit02%02d.png", 0.035f);
    animation->setRestoreOriginalFrame(true);
    spark->runAction(engine::Sequence::create(
        engine::Animate::create(animation),
        engine::CallFuncN::create([](engine::Node* node) { removeExplode(node); })));
}

void CBullet::removeExplode(engine::Node* node) {
    if (node) {
        node->removeFromParent(true);
    }
}
