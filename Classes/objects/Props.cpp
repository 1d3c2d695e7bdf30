/*
 * Moves a dropped item, lets the craft draw it in and pays out its reward. A scheduled update acts
 * on the state, moves the item by the matching rule and then tests it against the craft. State 3
 * only marks the item, and the next update removes it. The item must have its position before it
 * enters the scene, because entering records the start point from which a gem's flight is worked
 * out.
 */
#include "Classes/objects/Props.h"

#include "Classes/data/GlobalData.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Player.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"

#include <vector>

namespace {

constexpr float kPullRadiusSquared = 40000.0f; // 200 px
constexpr float kPullSpeed = 1000.0f;          // pixels per second
constexpr float kDriftSpeed = 300.0f;          // pixels per second per unit of velocity
constexpr float kTopBand = 60.0f;              // the power item stays below the HUD strip

const char* framePattern(int kind) {
    switch (kind) {
    case 2:
        return "Item01%02d.png";
    case 11:
        return "Item08%02d.png";
    case 12:
        return "Item09%02d.png";
    case 13:
        return "Item10%02d.png";
    default:
        return nullptr;
    }
}

} // namespace

CProps* CProps::createItem(ITEM_KINDS kind) {
    return engine::created(new CProps(), [&](CProps* item) {
        item->createSprite(kind);
        item->schedule([item](float dt) { item->itemUpdate(dt); }, kUpdateKey);
    });
}

CProps::~CProps() = default;

void CProps::createSprite(ITEM_KINDS itemKind) {
    winSize = engine::Director::getInstance().getWinSize();
    frameCache = &engine::SpriteFrameCache::getInstance();
    audio = &engine::AudioEngine::getInstance();
    // Kind 11 asks for a gem of random kind, so the code below reads the member and not the
    // argument. Kinds 12 and 13 are kept as asked.
    if (static_cast<int>(itemKind) == 11) {
        randomGemItem();
    } else {
        kind = itemKind;
    }
    // Without its frames an item keeps the first picture (or none) and still works.
    if (!initWithSpriteFrameName("Item0101.png")) {
        init();
    }
    if (const char* pattern = framePattern(static_cast<int>(kind))) {
        engine::Animation* animation = engine::Animation::createWithFramePattern(pattern, 0.1f);
        animation->setRestoreOriginalFrame(true);
        if (!animation->getFrames().empty()) {
            runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
    }
    state = 1;
}

void CProps::randomGemItem() {
    // A draw of 0.5 gives 1.5, cut to 1, and so kind 12. The draw must stay below 1, or the result
    // would be 14, which isGem does not accept.
    kind = ITEM_KINDS{11 + static_cast<int>(random01() * 3.0f)};
}

bool CProps::isGem() const {
    const int k = static_cast<int>(kind);
    return k >= 11 && k <= 13;
}

void CProps::onEnter() {
    engine::Sprite::onEnter();
    if (isGem()) {
        // A negative value means upwards here, because moveLogic subtracts the travelled distance.
        // A draw of 0.5 gives -450.
        velocity = engine::Vec2{0.0f, -(random01() * 200.0f + 350.0f)};
    } else {
        velocity = engine::Vec2{0.75f, 0.75f};
        if (random01() > 0.5f) {
            velocity.x = -0.75f;
        }
        if (random01() > 0.5f) {
            velocity.y = -0.75f;
        }
    }
    startPoint = getPosition();
}

void CProps::moveLogic(float dt) {
    age += dt;
    // A gem's place comes from its age and start point, not from its last position. Thrown at
    // -450, it is 40.5 px below its start after one second.
    if (isGem()) {
        // Thrown up, then falling under 981 px/s^2.
        setPosition(startPoint.x, startPoint.y - (age * velocity.y + 490.5f * age * age));
        return;
    }
    if (age > 10.0f) {
        setVisible(false);
        state = 3;
    }
    // The first update sets full size and moves the step to 1. Past 2 s the scale becomes 0.9,
    // past 4 s 0.8, one step per call.
    if (age > 2.0f * static_cast<float>(shrinkStep)) {
        setScale(static_cast<float>(10 - shrinkStep) / 10.0f);
        ++shrinkStep;
    }
    engine::Vec2 p = getPosition() + velocity * (dt * kDriftSpeed);
    const float top = winSize.height - kTopBand;
    if (p.x > winSize.width) {
        // The overshoot is mirrored back inside: at a width of 800, 803 becomes 797. The velocity
        // gets a fixed sign instead of being negated, so it surely points inwards.
        p.x = 2.0f * winSize.width - p.x;
        velocity.x = -0.75f;
    }
    if (p.x < 0.0f) {
        p.x = -p.x;
        velocity.x = 0.75f;
    }
    if (p.y > top) {
        p.y = 2.0f * top - p.y;
        velocity.y = -0.75f;
    }
    if (p.y < 0.0f) {
        p.y = -p.y;
        velocity.y = 0.75f;
    }
    setPosition(p);
}

void CProps::attractMoveLogic(float dt) {
    if (!target) {
        return;
    }
    const engine::Vec2 p = getPosition();
    // The direction is taken anew on each call, so the item follows a moving craft at constant
    // speed.
    setPosition(p + (target->getPosition() - p).normalized() * (dt * kPullSpeed));
}

void CProps::itemUpdate(float dt) {
    switch (state) {
    case 1:
        if (getPositionY() < -getContentSize().height) {
            state = 3;
        }
        moveLogic(dt);
        break;
    case 2:
        age += dt;
        if (getPositionY() < -getContentSize().height) {
            state = 3;
        }
        // Only the loss of the craft ends the pull; distance does not.
        if (!target || target->isDead()) {
            state = 1;
        }
        attractMoveLogic(dt);
        break;
    case 3:
        // Removal can destroy the item, so nothing may touch it afterwards.
        removeFromParent(true);
        return;
    default:
        break;
    }
    collisionLogic();
}

void CProps::collisionLogic() {
    if (state == 3) {
        return;
    }
    Battlefield* battle = battlefield();
    CPlayer* craft = battle ? battle->getPlayer() : nullptr;
    const engine::Node* batch = getParent();
    if (!craft || craft->isDead() || !batch) {
        return;
    }
    // The item's place and box in the battle layer's space, where the craft flies.
    const engine::Vec2 here = batch->getNodeToParentTransform().apply(getPosition());
    const engine::Rect box = batch->getNodeToParentTransform().apply(boundingBox());
    const engine::Vec2 d = craft->getPosition() - here;
    if (d.x * d.x + d.y * d.y < kPullRadiusSquared) {
        state = 2;
        target = craft;
    }
    // This comes after the pull test so that the state 3 set by collect is the one that stays.
    if (box.intersectsRect(craft->boundingBox())) {
        collect(craft);
    }
}

void CProps::collect(CPlayer* craft) {
    CGlobalData& data = CGlobalData::getSingleton();
    switch (static_cast<int>(kind)) {
    case 2:
        craft->addItemKind(kind);
        break;
    // The small gem is worth all three steps, the middle one the last two.
    case 11:
        // Falling through adds up to 0.0283 for kind 11, 0.025 for kind 13 and 0.02 for kind 12.
        data.goldCoins += 0.0033f;
        [[fallthrough]];
    case 13:
        data.goldCoins += 0.005f;
        [[fallthrough]];
    case 12:
        data.goldCoins += 0.02f;
        break;
    default:
        break;
    }
    state = 3;
    // Only one pick-up chime at a time.
    if (data.itemSoundId > 0) {
        audio->stopEffect(data.itemSoundId);
    }
    data.itemSoundId = audio->playEffect("sounds/GetItem.ogg");
}
