// The craft itself: its body and hit box, the entry flight, banking, health and death, the
// landing flight, and the power item it holds. Its firing is PlayerFiring.cpp.

#include "Classes/objects/Player.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/CraftPicture.h"
#include "Classes/objects/Props.h"

#include "engine/action/Actions.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

namespace {

// The craft's size is fixed here, not taken from its picture; the screen limits and the centre of
// the hit box both follow from it.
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
    // underAttack() lowers only stats, so this second copy keeps the full health that
    // getHPPercentage() divides by.
    baseStats = data.getDataByKind(kind);
    frameCache = &engine::SpriteFrameCache::getInstance();

    setContentSize(engine::Size{kContentWidth, kContentHeight});
    setHitSize(30.0f, 30.0f);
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

    // State 1 keeps playerUpdate() from clamping the position, which would pull the craft onto the
    // screen at once from its start below the edge. It also blocks firing, hits and control points
    // until activatePlayer().
    state = 1;
    schedule([this](float dt) { playerUpdate(dt); }, kUpdateKey);
    if (!bodySprites.empty()) {
        normalColour = bodySprites.front()->getColor();
    }
}

engine::Rect CPlayer::takeHitBox() const {
    const engine::Size& size = getContentSize();
    // Centres the hit box in the content: 30 x 30 in 136 x 129 starts at (53, 49.5). The transform
    // then carries it into the parent's space.
    const engine::Rect box{(size.width - hitWidth) / 2, (size.height - hitHeight) / 2, hitWidth,
                           hitHeight};
    hitBox = getNodeToParentTransform().apply(box);
    hitBoxEdges = HitEdges::of(hitBox);
    // Box, edges and version are stored together, because hitBoxIsCurrent() vouches for both
    // cached forms by this one version.
    hitBoxTransform = getTransformVersion();
    hitBoxKnown = true;
    return hitBox;
}

void CPlayer::setTargetPoint(engine::Vec2 point) {
    // Outside state 2 the point is dropped, so a late control input cannot divert the automatic
    // flight of state 3.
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
    // With the target at the craft's own position the sideways distance is 0, so it flies level
    // until a new target is set.
    targetPoint = getPosition();
}

void CPlayer::displayFrameByIndex(unsigned i) {
    for (engine::Sprite* body : bodySprites) {
        body->setVisible(false);
    }
    // An index past the row leaves every body sprite hidden.
    if (i < bodySprites.size()) {
        bodySprites[i]->setVisible(true);
    }
}

void CPlayer::setFlyingAttitude(float dx) {
    if (bodySprites.empty()) {
        return;
    }
    // Each call moves the index one step at most: towards the last sprite for a target to the
    // right, towards the first for one to the left, and back to n / 2 when dx is 0. With 32
    // sprites, going from 16 to 31 takes 15 calls.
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
    // The colour is saved only on the first hit of a flash. A second hit would otherwise save the
    // red tint, and playerUpdate() would restore that.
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
    // A hit of 100 against armour 20 costs 80, since 100 > 20 + 30. Against armour 80 it costs the
    // floor of 30, since 100 is not above 110.
    const int loss = raw > static_cast<float>(stats.armor) + floorLoss
                         ? saturatingSub(damage, stats.armor)
                         : truncToInt(floorLoss);
    stats.health = saturatingSub(stats.health, loss);
    if (stats.health < 0) {
        // Exactly 0 still flies.
        stats.health = 0;
        // Leaving state 2 makes later hits return at the top, so the drops and the explosion
        // happen once per loss.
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
        // Kind 0 marks a slot that itemUpdate() has finished with, so it drops nothing.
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
    // The first item raises the level from 0 to 1 and is not held, so no timer runs for it. The
    // second reaches 2, is held and starts the 10 s; when they end, the level falls back to 1.
    ++powerLevel;
    if (powerLevel == 2) {
        heldItems.push_back(ITEM_KINDS{2});
        powerTimer = 0.0f;
    }
}

void CPlayer::setAutoFly() {
    state = 3;
    // Written directly, because setTargetPoint() refuses points once the state is 3.
    targetPoint = engine::Vec2{winSize.width * 0.5f, winSize.height * 0.2f};
    removeAllItem();
}

void CPlayer::runLand() {
    // Ends with the craft's centre one full height above the top edge, so the whole picture is off
    // the screen. In state 2 the clamp in playerUpdate() would hold it back.
    runAction(engine::MoveTo::create(
        1.5, engine::Vec2{getPositionX(), winSize.height + getContentSize().height}));
}

void CPlayer::runEffect() {
    runExplosion(*effectNode, "Explode03%02d.png", 0.08f, [this] { removeSelf(); });
}

void CPlayer::removeSelf() {
    // Only marks the craft as gone; the node itself stays where it is for its owner to deal with.
    state = 6;
}

void CPlayer::playerUpdate(float dt) {
    attitudeTimer += dt;
    if ((state == 2 || state == 3 || state == 4) && attitudeTimer > 0.1f) {
        // Subtracting keeps the remainder for the next step, unlike the flash timer, which
        // restarts from 0. One call banks by one step at most.
        attitudeTimer -= 0.1f;
        setFlyingAttitude(targetPoint.x - getPositionX());
    }
    if (state == 2) {
        // Keep the whole picture on the screen.
        const engine::Size& size = getContentSize();
        const engine::Vec2 p = getPosition();
        // The anchor is the centre, so the limits lie half a picture inside the edges: 68 at the
        // sides, 64.5 at top and bottom.
        const float minX = size.width / 2, maxX = winSize.width - size.width / 2;
        const float minY = size.height / 2, maxY = winSize.height - size.height / 2;
        const engine::Vec2 inside{std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY)};
        if (!(inside == p)) {
            setPosition(inside);
        }
    } else if (state == 3) {
        const engine::Vec2 p = getPosition();
        // Within 10 units the craft snaps to the target and state 4 reports the arrival. The test
        // also keeps a zero vector away from normalized().
        if (p.distance(targetPoint) > 10.0f) {
            setPosition(p +
                        (targetPoint - p).normalized() * (static_cast<float>(stats.speed) * dt));
        } else {
            setPosition(targetPoint);
            state = 4;
        }
    }
    if (state == 2) {
        // Firing comes before the item clock, so a volley in the frame where the power runs out
        // still uses the higher level.
        fireBullet(dt);
        itemUpdate(dt);
    }
    // Runs in every state, so a tint is also taken back after the craft leaves state 2. Further
    // hits during the flash do not prolong it.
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
                // The level must drop before the slot is overwritten, since removeItemByKind()
                // acts only on kind 2. The slot is marked with 0 instead of erased, because
                // erasing would invalidate the running loop.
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
        // Takes back the level only; the caller clears the slot in heldItems.
        powerLevel -= 1;
    }
}

void CPlayer::removeItemIndex(ITEM_KINDS kind) {
    // Despite the name it searches by kind, and erases the first match or nothing.
    auto it = std::find(heldItems.begin(), heldItems.end(), kind);
    if (it != heldItems.end()) {
        heldItems.erase(it);
    }
}

void CPlayer::removeAllItem() {
    // Each held power item gives back one level before the list is emptied, so a craft at level 2
    // with one held item keeps level 1.
    for (ITEM_KINDS kind : heldItems) {
        removeItemByKind(kind);
    }
    heldItems.clear();
}
