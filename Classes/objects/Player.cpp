#include "Classes/objects/Player.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/CraftPicture.h"
#include "Classes/objects/Props.h"

#include "engine/action/Actions.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr const char* kUpdateKey = "playerUpdate";
constexpr float kContentWidth = 136.0f;
constexpr float kContentHeight = 129.0f;

} // namespace

CPlayer* CPlayer::createPlayer(PLAYER_KINDS kind) {
    return engine::created(new CPlayer(), [&](CPlayer* player) {
        player->createSprite(kind);
        player->setTag(kTag);
    });
}

CPlayer::~CPlayer() = default;

void CPlayer::createSprite(PLAYER_KINDS kind) {
    winSize = engine::Director::getInstance().getWinSize();
    CGlobalData& data = CGlobalData::getSingleton();
    stats = data.getDataByKind(kind);
    baseStats = data.getDataByKind(kind);
    frameCache = &engine::SpriteFrameCache::getInstance();

    setContentSize(engine::Size{kContentWidth, kContentHeight});
    hitWidth = 30.0f;
    hitHeight = 30.0f;
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});

    char name[32];
    std::snprintf(name, sizeof name, "%s%02d.png", "Player", stats.planeNo);
    // The body is a row of banking sprites; every plane has one picture, so the row holds 32
    // copies of it and banking only walks the index.
    CraftPicture picture =
        addCraftPicture(*this, engine::Vec2{kContentWidth / 2, kContentHeight / 2},
                        [&name](int) { return std::string(name); });
    bodySprites = std::move(picture.bodySprites);
    frameIndex = static_cast<unsigned>(picture.middle);
    effectNode = picture.effectNode;

    // In from below the screen, blinking, then under the player's control.
    setPosition(winSize.width * 0.5f, -winSize.height * 0.1f);
    targetPoint = getPosition();
    runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveTo::create(1.0, engine::Vec2{winSize.width * 0.5f, winSize.height * 0.2f}),
            engine::Blink::create(1.1, 5)),
        engine::CallFunc::create([this] { activatePlayer(); })));

    state = 1;
    schedule([this](float dt) { playerUpdate(dt); }, kUpdateKey);
    if (!bodySprites.empty()) {
        normalColour = bodySprites.front()->getColor();
    }
}

engine::Rect CPlayer::boundingBox() const {
    // The transform version covers the position, anchor, size, scale and rotation.
    if (!hitBoxKnown || hitBoxTransform != getTransformVersion() || hitBoxWidth != hitWidth ||
        hitBoxHeight != hitHeight) {
        const engine::Size& size = getContentSize();
        const engine::Rect box{(size.width - hitWidth) / 2, (size.height - hitHeight) / 2, hitWidth,
                               hitHeight};
        hitBox = getNodeToParentTransform().apply(box);
        hitBoxTransform = getTransformVersion();
        hitBoxWidth = hitWidth;
        hitBoxHeight = hitHeight;
        hitBoxKnown = true;
    }
    return hitBox;
}

void CPlayer::setTargetPoint(engine::Vec2 point) {
    if (state == 2) {
        targetPoint = point;
    }
}

void CPlayer::setBeginPoint(engine::Vec2 point) {
    if (state == 2) {
        beginPoint = point;
    }
}

void CPlayer::activatePlayer() {
    state = 2;
    targetPoint = getPosition();
}

void CPlayer::displayFrameByIndex(unsigned i) {
    for (engine::Sprite* body : bodySprites) {
        body->setVisible(false);
    }
    if (i < bodySprites.size()) {
        bodySprites[i]->setVisible(true);
    }
}

void CPlayer::setFlyingAttitude(float dx) {
    if (bodySprites.empty()) {
        return;
    }
    const auto n = static_cast<unsigned>(bodySprites.size());
    unsigned i = frameIndex;
    if (dx > 0) {
        i = i + 1 < n ? i + 1 : n - 1;
    } else if (dx < 0) {
        i = i > 0 ? i - 1 : 0;
    } else if (i < n / 2) {
        ++i;
    } else if (i > n / 2) {
        --i;
    }
    frameIndex = i;
    displayFrameByIndex(i);
}

float CPlayer::getHPPercentage() const {
    if (baseStats.health <= 0) {
        return 0.0f;
    }
    return static_cast<float>(stats.health) / static_cast<float>(baseStats.health);
}

void CPlayer::underAttack(int damage) {
    if (state != 2 || CGlobalData::getSingleton().isLevelClear) {
        return;
    }
    if (isNormalColour) {
        if (!bodySprites.empty()) {
            savedColour = bodySprites.back()->getColor();
        }
        tintBody(bodySprites, engine::Color3B::red());
        isNormalColour = false;
    }
    // Armour takes off at most 70 percent of a hit.
    const auto raw = static_cast<float>(damage);
    const float floorLoss = raw * 0.3f;
    const int loss = raw > static_cast<float>(stats.armor) + floorLoss
                         ? saturatingSub(damage, stats.armor)
                         : truncToInt(floorLoss);
    stats.health = saturatingSub(stats.health, loss);
    if (stats.health < 0) {
        // Exactly 0 still flies.
        stats.health = 0;
        state = 5;
        stopAllActions();
        for (engine::Sprite* body : bodySprites) {
            body->setVisible(false);
        }
        lostPower();
        runEffect();
    }
}

void CPlayer::lostPower() {
    // The held power-ups and one extra power item fall where the craft was lost.
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    std::vector<ITEM_KINDS> drops;
    for (ITEM_KINDS kind : heldItems) {
        if (static_cast<int>(kind) != 0) {
            drops.push_back(kind);
        }
    }
    drops.push_back(ITEM_KINDS{2});
    for (ITEM_KINDS kind : drops) {
        CProps* item = CProps::createItem(kind);
        item->setPosition(getPosition());
        battle->addItemBatch(item);
    }
}

void CPlayer::addPower() {
    ++powerLevel;
    if (powerLevel == 2) {
        heldItems.push_back(ITEM_KINDS{2});
        powerTimer = 0.0f;
    }
}

void CPlayer::setAutoFly() {
    state = 3;
    targetPoint = engine::Vec2{winSize.width * 0.5f, winSize.height * 0.2f};
    removeAllItem();
}

void CPlayer::runLand() {
    runAction(engine::MoveTo::create(
        1.5, engine::Vec2{getPositionX(), winSize.height + getContentSize().height}));
}

void CPlayer::runEffect() {
    runExplosion(*effectNode, "Explode03%02d.png", 0.08f, [this] { removeSelf(); });
}

void CPlayer::removeSelf() {
    state = 6;
}

void CPlayer::playerUpdate(float dt) {
    attitudeTimer += dt;
    if ((state == 2 || state == 3 || state == 4) && attitudeTimer > 0.1f) {
        attitudeTimer -= 0.1f;
        setFlyingAttitude(targetPoint.x - getPositionX());
    }
    if (state == 2) {
        // Keep the whole picture on the screen.
        const engine::Size& size = getContentSize();
        const engine::Vec2 p = getPosition();
        const float minX = size.width / 2, maxX = winSize.width - size.width / 2;
        const float minY = size.height / 2, maxY = winSize.height - size.height / 2;
        const engine::Vec2 inside{std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY)};
        if (!(inside == p)) {
            setPosition(inside);
        }
    } else if (state == 3) {
        const engine::Vec2 p = getPosition();
        if (p.distance(targetPoint) > 10.0f) {
            setPosition(p +
                        (targetPoint - p).normalized() * (static_cast<float>(stats.speed) * dt));
        } else {
            setPosition(targetPoint);
            state = 4;
        }
    }
    if (state == 2) {
        fireBullet(dt);
        itemUpdate(dt);
    }
    if (!isNormalColour) {
        flashTimer += dt;
        if (flashTimer > 0.1f) {
            flashTimer = 0.0f;
            tintBody(bodySprites, savedColour);
            isNormalColour = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Weapons

namespace {

// One bullet of a firing component: its offset from the craft in the bullet's own size (or in
// pixels), and an optional new direction, which stays for the following bullets of the call.
struct Shot {
    float ox = 0.0f, oy = 0.0f;
    engine::Vec2 towards{0.0f, 0.0f}; // (0, 0): keep the current direction
    bool pixels = false;              // offsets in pixels instead of bullet sizes
};

// A run of bullets sharing picture and damage. The record kind, once changed, also stays for
// the following bullets of the call.
struct ShotGroup {
    int pictureKind = 0; // 0 plain picture, or the laser picture
    int recordKind = -1; // -1: keep the current record kind
    int spriteNo = 0;
    bool heavy = false; // one and a half times the attack, truncated
    std::vector<Shot> shots;
};

struct Layout {
    std::vector<ShotGroup> groups;
    bool rocket = false; // one rocket on alternating sides instead
};

const Layout& layoutOf(int component, int plane) {
    static const Layout none{};
    static const Layout rocket{{}, true};
    // [component][plane]
    static const Layout table[4][4] = {
        {
            {{{BulletKind::kLaser, BulletKind::kLaser, 2, false, {{0, 0.2f}}},
              {0, -1, 1, false, {{-1, 0}, {-2, -0.2f}, {1, 0}, {2, -0.2f}}}}},
            {{{0,
               -1,
               6,
               false,
               {{-1.3f, 0},
                {-1.8f, -0.2f},
                {-0.2f, 0.2f},
                {0.2f, 0.2f},
                {1.3f, 0},
                {1.8f, -0.2f}}}}},
            {{{0, -1, 6, false, {{-1, 0.2f}, {1, 0.2f}}}}},
            {{{0, -1, 5, true, {{0, 0.2f}, {-1, 0}, {1, 0}}}}},
        },
        {
            rocket,
            {{{0, -1, 7, false, {{-0.2f, 0.2f}, {0.2f, 0.2f}, {-0.8f, 0}, {0.8f, 0}}},
              {0,
               -1,
               4,
               false,
               {{-0.5f, -0.33f, {-0.07f, 0.99f}}, {0.5f, -0.33f, {0.07f, 0.99f}}}}}},
            {{{0, -1, 4, false, {{0, 0.2f}}}}},
            {{{0, -1, 4, false, {{-2, 0}, {2, 0}}}}},
        },
        {
            {{{0, -1, 3, false, {{-3, -0.4f}, {3, -0.4f}}},
              {BulletKind::kLaser,
               -1,
               4,
               false,
               {{-0.5f, -0.33f, {-0.469f, 0.883f}}, {0.5f, -0.33f, {0.469f, 0.883f}}}}}},
            {{{0,
               -1,
               5,
               false,
               {{-0.5f, -0.33f, {-0.2f, 0.978f}}, {0.5f, -0.33f, {0.2f, 0.978f}}}}}},
            {{{0, -1, 6, false, {{-1.5f, 0}, {-2, -0.2f}, {1.5f, 0}, {2, -0.2f}}}}},
            {{{0,
               -1,
               8,
               false,
               {{-20, 0, {-0.07f, 0.99f}, true},
                {20, 0, {0.07f, 0.99f}, true},
                {-20, 0, {0.07f, 0.99f}, true},
                {20, 0, {-0.07f, 0.99f}, true}}}}},
        },
        {
            rocket,
            none,
            {{{0, -1, 7, false, {{-1.3f, 0}, {-1.8f, -0.2f}, {1.3f, 0}, {1.8f, -0.2f}}}}},
            none,
        },
    };
    if (component < 0 || component > 3 || plane < 0 || plane > 3) {
        return none;
    }
    return table[component][plane];
}

// When a rule of a volley schedule fires, by the volley number n.
enum class Every {
    Volley,
    OddVolley,
    EvenVolley,
    FourthVolley,
    ThirdVolley,
    FifthVolley,
    OtherVolley
};

constexpr bool firesOn(Every when, int n) {
    switch (when) {
    case Every::Volley:
        return true;
    case Every::OddVolley:
        return n % 2 != 0;
    case Every::EvenVolley:
        return n % 2 == 0;
    case Every::FourthVolley:
        return n % 4 == 0;
    case Every::ThirdVolley:
        return n % 3 == 0;
    case Every::FifthVolley:
        return n % 5 == 0;
    case Every::OtherVolley: // every volley but the fifth ones
        return n % 5 != 0;
    }
    return false;
}

// One rule of a schedule: on the volleys it names, these firing components, in order. The
// rules of a schedule are tested one by one, in order; -1 fills unused places.
struct VolleyRule {
    Every when = Every::Volley;
    std::array<int, 3> components{-1, -1, -1};
};

using VolleySchedule = std::array<VolleyRule, 4>;

constexpr VolleyRule kNoRule{Every::Volley, {-1, -1, -1}};
// Plane 3 fires its full pattern whatever the power level.
constexpr VolleySchedule kPlane3Schedule{{{Every::EvenVolley, {0, -1, -1}},
                                          {Every::FourthVolley, {2, -1, -1}},
                                          {Every::ThirdVolley, {3, -1, -1}},
                                          {Every::Volley, {1, -1, -1}}}};

// [plane][power level]
constexpr VolleySchedule kVolleySchedules[4][3] = {
    {
        {{{Every::OtherVolley, {0, -1, -1}}, {Every::FifthVolley, {1, -1, -1}}, kNoRule, kNoRule}},
        {{{Every::OtherVolley, {0, 2, -1}}, {Every::FifthVolley, {1, -1, -1}}, kNoRule, kNoRule}},
        {{{Every::OtherVolley, {0, 2, 3}}, {Every::FifthVolley, {1, -1, -1}}, kNoRule, kNoRule}},
    },
    {
        {{{Every::OddVolley, {0, -1, -1}}, kNoRule, kNoRule, kNoRule}},
        {{{Every::OddVolley, {0, -1, -1}}, {Every::FourthVolley, {1, -1, -1}}, kNoRule, kNoRule}},
        {{{Every::EvenVolley, {0, 2, -1}}, {Every::FourthVolley, {1, -1, -1}}, kNoRule, kNoRule}},
    },
    {kPlane3Schedule, kPlane3Schedule, kPlane3Schedule},
    {
        {{{Every::EvenVolley, {0, -1, -1}}, kNoRule, kNoRule, kNoRule}},
        {{{Every::EvenVolley, {0, 1, -1}}, kNoRule, kNoRule, kNoRule}},
        {{{Every::EvenVolley, {0, -1, -1}}, {Every::FourthVolley, {2, -1, -1}}, kNoRule, kNoRule}},
    },
};

// No schedule names more components than one volley holds.
constexpr bool schedulesFitInAVolley() {
    for (const auto& plane : kVolleySchedules) {
        for (const VolleySchedule& schedule : plane) {
            std::size_t count = 0;
            for (const VolleyRule& rule : schedule) {
                for (int component : rule.components) {
                    count += component >= 0 ? 1 : 0;
                }
            }
            if (count > CPlayer::Volley{}.components.size()) {
                return false;
            }
        }
    }
    return true;
}
static_assert(schedulesFitInAVolley());

} // namespace

void CPlayer::fireBullet(float dt) {
    fireTimer += dt;
    if (fireTimer <= 0.1f) {
        return;
    }
    // Reset, not reduced: the volley comes on the first frame after each 0.1 s.
    fireTimer = 0.0f;
    ++volleyCount;
    switch (static_cast<int>(stats.kind)) {
    case 0:
        Plane01Fire(volleyCount);
        break;
    case 1:
        Plane02Fire(volleyCount);
        break;
    case 2:
        Plane03Fire(volleyCount);
        break;
    case 3:
        Plane04Fire(volleyCount);
        break;
    default:
        break;
    }
    if (volleyCount > 500) {
        volleyCount = 0;
    }
}

CPlayer::Volley CPlayer::volleyComponents(PLAYER_KINDS plane, int power, int n) {
    Volley volley;
    const int p = static_cast<int>(plane);
    if (p < 0 || p > 3 || power < 0 || power > 2) {
        return volley;
    }
    for (const VolleyRule& rule : kVolleySchedules[p][power]) {
        if (!firesOn(rule.when, n)) {
            continue;
        }
        for (int component : rule.components) {
            if (component >= 0) {
                volley.components[volley.count++] = component;
            }
        }
    }
    return volley;
}

void CPlayer::Plane01Fire(int n) {
    fireComponents(volleyComponents(PLAYER_KINDS{0}, powerLevel, n));
}

void CPlayer::Plane02Fire(int n) {
    fireComponents(volleyComponents(PLAYER_KINDS{1}, powerLevel, n));
}

void CPlayer::Plane03Fire(int n) {
    powerLevel = 2;
    fireComponents(volleyComponents(PLAYER_KINDS{2}, powerLevel, n));
}

void CPlayer::Plane04Fire(int n) {
    fireComponents(volleyComponents(PLAYER_KINDS{3}, powerLevel, n));
}

void CPlayer::fireComponents(const Volley& volley) {
    for (int component : volley) {
        fireComponent(component);
    }
}

void CPlayer::fireComponent(int component) {
    switch (component) {
    case 0:
        level00Fire();
        break;
    case 1:
        level01Fire();
        break;
    case 2:
        level02Fire();
        break;
    case 3:
        level03Fire();
        break;
    default:
        break;
    }
}

void CPlayer::level00Fire() {
    fireLayout(0);
}

void CPlayer::level01Fire() {
    fireLayout(1);
}

void CPlayer::level02Fire() {
    fireLayout(2);
}

void CPlayer::level03Fire() {
    fireLayout(3);
}

void CPlayer::fireLayout(int component) {
    const Layout& layout = layoutOf(component, static_cast<int>(stats.kind));
    if (layout.rocket) {
        fireRocket(rocketToggle % 2 != 0);
        ++rocketToggle;
        return;
    }
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    BULLET_DATA record;
    record.kind = BULLET_KINDS{0};
    record.speed = 900.0f;
    record.direction = engine::Vec2{0.0f, 1.0f};
    const engine::Vec2 p = getPosition();
    for (const ShotGroup& group : layout.groups) {
        record.spriteNo = group.spriteNo;
        if (group.recordKind >= 0) {
            record.kind = BULLET_KINDS{group.recordKind};
        }
        record.damage =
            group.heavy ? truncToInt(static_cast<float>(stats.attack) * 1.5f) : stats.attack;
        for (const Shot& shot : group.shots) {
            if (shot.towards.x != 0.0f || shot.towards.y != 0.0f) {
                record.direction = shot.towards.normalized();
            }
            CBullet* bullet = CBullet::createBullet(CBullet::kPlayerBulletTag, record,
                                                    BULLET_KINDS{group.pictureKind});
            const engine::Size& size = bullet->getContentSize();
            const engine::Vec2 offset =
                shot.pixels ? engine::Vec2{shot.ox, shot.oy}
                            : engine::Vec2{shot.ox * size.width, shot.oy * size.height};
            bullet->setPosition(p + offset);
            battle->addBulletBatch(bullet);
        }
    }
}

void CPlayer::fireRocket(bool right) {
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    BULLET_DATA record;
    record.kind = BULLET_KINDS{right ? BulletKind::kRightRocket : BulletKind::kLeftRocket};
    record.spriteNo = 24;
    record.speed = 600.0f;
    record.direction = engine::Vec2{0.0f, 1.0f};
    record.damage = stats.attack;
    CBullet* rocket = CBullet::createBullet(CBullet::kPlayerBulletTag, record, record.kind);
    const float r1 = random01() * 2.0f - 1.0f;
    const float r2 = random01() * 2.0f - 1.0f;
    const engine::Vec2 p = getPosition();
    rocket->setPosition((right ? p.x + 30.0f : p.x - 30.0f) + r1 * 10.0f,
                        p.y - 0.2f * getContentSize().height + r2 * 40.0f);
    battle->addABulletBatch(rocket);
}

// ---------------------------------------------------------------------------------------------
// Power item and held items

void CPlayer::addItemKind(ITEM_KINDS kind) {
    if (CGlobalData::getSingleton().runOn) {
        addItem(kind);
    }
}

void CPlayer::addItem(ITEM_KINDS kind) {
    if (static_cast<int>(kind) != 2) {
        return;
    }
    // The first two power items climb a level each; at the top one only restarts the 10 s.
    if (!isExistItem(kind)) {
        addPower();
    } else {
        powerTimer = 0.0f;
    }
}

void CPlayer::itemUpdate(float dt) {
    for (ITEM_KINDS& held : heldItems) {
        if (static_cast<int>(held) == 2) {
            powerTimer += dt;
            if (powerTimer > 10.0f) {
                powerTimer = 0.0f;
                removeItemByKind(held);
                held = ITEM_KINDS{0};
            }
        }
    }
    // One finished slot leaves per frame.
    removeItemIndex(ITEM_KINDS{0});
}

bool CPlayer::isExistItem(ITEM_KINDS kind) const {
    return std::find(heldItems.begin(), heldItems.end(), kind) != heldItems.end();
}

void CPlayer::removeItemByKind(ITEM_KINDS kind) {
    if (static_cast<int>(kind) == 2) {
        powerLevel -= 1;
    }
}

void CPlayer::removeItemIndex(ITEM_KINDS kind) {
    auto it = std::find(heldItems.begin(), heldItems.end(), kind);
    if (it != heldItems.end()) {
        heldItems.erase(it);
    }
}

void CPlayer::removeAllItem() {
    for (ITEM_KINDS kind : heldItems) {
        removeItemByKind(kind);
    }
    heldItems.clear();
}
