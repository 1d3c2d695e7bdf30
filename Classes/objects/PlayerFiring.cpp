// The craft's firing: the volley clock, the schedules that pick a volley's firing components
// and the components that lay out their bullets, all read from the weapon tables
// (PlayerWeapons.cpp), and the rockets under the wings.

#include "Classes/objects/Player.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/PlayerWeapons.h"

using PlayerWeapons::ComponentLayout;
using PlayerWeapons::Shot;
using PlayerWeapons::ShotGroup;
using PlayerWeapons::VolleyRule;

void CPlayer::fireBullet(float dt) {
    fireTimer += dt;
    // With frames of 0.03 s the fourth one fires, at 0.12 s, and the extra 0.02 s is dropped.
    if (fireTimer <= 0.1f) {
        return;
    }
    // Reset, not reduced: the volley comes on the first frame after each 0.1 s.
    fireTimer = 0.0f;
    // Counted before the volley, so the first is number 1. Volley 501 is still fired before the
    // count returns to 0, and the next is 1 again.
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
    // Every rule that fires on n adds its components in table order, so one volley can combine
    // several rules. Together they must name no more than four, the size of the array.
    for (const VolleyRule& rule : PlayerWeapons::scheduleOf(static_cast<int>(plane), power).rules) {
        if (!PlayerWeapons::firesOn(rule.on, n)) {
            continue;
        }
        for (int component : rule.fire) {
            volley.components[volley.count++] = component;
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
    // Set before the lookup, so this plane's schedule is read at level 2 whatever it has picked
    // up. The value stays in powerLevel after the volley.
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
    const ComponentLayout& layout =
        PlayerWeapons::layoutOf(component, static_cast<int>(stats.kind));
    if (layout.rocket) {
        // The toggle starts at 0, so the first rocket leaves from the left and the sides then
        // alternate.
        fireRocket(rocketToggle % 2 != 0);
        ++rocketToggle;
        return;
    }
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    // One record serves the whole layout, so its values carry over: a group with a negative
    // recordKind keeps the previous kind, and a shot without a direction of its own keeps the last
    // one, at first straight up.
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
        // The stronger shot loses its fraction: an attack of 25 gives 37, not 37.5.
        record.damage = group.damage == PlayerWeapons::Damage::AttackAndAHalf
                            ? truncToInt(static_cast<float>(stats.attack) * 1.5f)
                            : stats.attack;
        for (const Shot& shot : group.shots) {
            if (shot.towards.x != 0.0f || shot.towards.y != 0.0f) {
                record.direction = shot.towards.normalized();
            }
            CBullet* bullet = CBullet::createBullet(CBullet::kPlayerBulletTag, record,
                                                    BULLET_KINDS{group.pictureKind});
            // The bullet has to exist before it can be placed, because offsets not given in pixels
            // are multiples of its own size: x = 0.5 on a bullet 20 wide means 10 to the right of
            // the craft's centre.
            const engine::Size& size = bullet->getContentSize();
            const engine::Vec2 offset =
                shot.pixels ? engine::Vec2{shot.x, shot.y}
                            : engine::Vec2{shot.x * size.width, shot.y * size.height};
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
    // Both values spread over -1 to 1 for a random01() between 0 and 1. The rocket then starts 20
    // to 40 units to the side, and around a point 25.8 below the centre (0.2 of 129), up to 40
    // higher or lower.
    const float r1 = random01() * 2.0f - 1.0f;
    const float r2 = random01() * 2.0f - 1.0f;
    const engine::Vec2 p = getPosition();
    rocket->setPosition((right ? p.x + 30.0f : p.x - 30.0f) + r1 * 10.0f,
                        p.y - 0.2f * getContentSize().height + r2 * 40.0f);
    battle->addABulletBatch(rocket);
}
