#include "platform/autopilot/SkyReader.h"

#include "platform/shell/GameStep.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/HitBoard.h"
#include "Classes/objects/Player.h"
#include "Classes/objects/Props.h"

#include "engine/scene/SpriteBatchNode.h"

#include <optional>

namespace autopilot {

namespace {

// A node that moved further than this in one step is taken for another one that came to the
// same address, not for a fast one.
constexpr float kFastestStep = 60.0f;

// Shots still in flight: new or flying, not marked for removal.
bool isFlying(const CBullet& bullet) {
    return bullet.getTag() == CBullet::kEnemyBulletTag && (bullet.state == 0 || bullet.state == 1);
}

engine::Vec2 centreOf(const engine::Rect& box) {
    return {box.getMidX(), box.getMidY()};
}

// The enemy worth flying under: the lowest one on the screen above the craft; none when the
// sky is empty.
std::optional<float> airAim(const CGameLayer& battle, engine::Vec2 craft) {
    std::optional<float> aim;
    float lowest = 0.0f;
    for (const engine::Node* node : battle.getAirEnemyArray()) {
        const auto* enemy = dynamic_cast<const CEnemy*>(node);
        if (!enemy || !enemy->isCheck()) {
            continue;
        }
        const engine::Vec2 at = centreOf(boxInLayer(enemy));
        if (at.y > craft.y + 80.0f && (!aim || at.y < lowest)) {
            aim = at.x;
            lowest = at.y;
        }
    }
    return aim;
}

std::optional<float> bossAim(const CGameLayer& battle) {
    for (const engine::Node* node : battle.getBossEnemyArray()) {
        if (const auto* boss = dynamic_cast<const CBoss*>(node); boss && boss->isCheck()) {
            return boss->getCurBoundbox().getMidX();
        }
    }
    return std::nullopt;
}

} // namespace

engine::Vec2 SkyReader::motionOf(const engine::Node* node, engine::Vec2 centre,
                                 engine::Vec2 firstGuess) {
    now[node] = centre;
    const auto seen = before.find(node);
    if (seen == before.end()) {
        return firstGuess;
    }
    const engine::Vec2 moved = centre - seen->second;
    return moved.length() > kFastestStep ? firstGuess : moved;
}

Sky SkyReader::read(const CGameLayer& battle, std::uint64_t step) {
    if (&battle != lastBattle || step != lastStep + 1) {
        before.clear();
    }
    lastBattle = &battle;
    lastStep = step;
    now.clear();

    Sky sky;
    sky.stepX = battle.keyStepX;
    sky.stepY = battle.keyStepY;
    if (const CPlayer* craft = battle.getPlayer()) {
        const engine::Rect box = craft->boundingBox();
        sky.craft = centreOf(box);
        sky.craftHitBox = box.size;
        const engine::Size& picture = craft->getContentSize();
        sky.craftRoom = {picture.width / 2, picture.height / 2,
                         battle.winSize.width - picture.width,
                         battle.winSize.height - picture.height};
    }

    for (const engine::SpriteBatchNode* batch :
         {battle.aBulletBatch, battle.bBulletBatch, battle.airBulletBatch}) {
        if (!batch) {
            continue;
        }
        for (const engine::Node* node : batch->getChildren()) {
            const auto* bullet = dynamic_cast<const CBullet*>(node);
            if (!bullet || !isFlying(*bullet)) {
                continue;
            }
            const engine::Rect box = boxInLayer(bullet);
            const engine::Vec2 ownHeading =
                bullet->direction * (bullet->speed * static_cast<float>(host::kGameStepSeconds));
            sky.obstacles.push_back(
                {box, motionOf(bullet, centreOf(box), ownHeading), Obstacle::Kind::Shot});
        }
    }
    for (const engine::Node* node : battle.getAirEnemyArray()) {
        const auto* enemy = dynamic_cast<const CEnemy*>(node);
        // Only a flying or attacking enemy rams; an exploding one is harmless.
        if (!enemy || enemy->state > 2) {
            continue;
        }
        const engine::Rect box = boxInLayer(enemy);
        sky.obstacles.push_back(
            {box, motionOf(enemy, centreOf(box), engine::Vec2{}), Obstacle::Kind::Body});
    }
    if (battle.itemBatch) {
        for (const engine::Node* node : battle.itemBatch->getChildren()) {
            if (const auto* item = dynamic_cast<const CProps*>(node);
                item && (item->state == 1 || item->state == 2)) {
                sky.items.push_back(centreOf(boxInLayer(item)));
            }
        }
    }
    sky.aimX = battle.battleState == 3 ? bossAim(battle) : airAim(battle, sky.craft);
    if (!sky.aimX) {
        sky.aimX = bossAim(battle);
    }
    before.swap(now);
    return sky;
}

} // namespace autopilot
