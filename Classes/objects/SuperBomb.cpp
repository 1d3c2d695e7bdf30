/*
 * Sets off a bomb that does all its harm at the moment it enters the scene. Entering picks the
 * place, starts the animations and deals the damage in one go, so the pictures that follow are
 * only show. The shock ring's action sequence is the bomb's clock: when it ends, the bomb removes
 * itself.
 */
#include "Classes/objects/SuperBomb.h"

#include "Classes/data/GlobalData.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Enemy.h"

#include "engine/action/Actions.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// A blast sprite of the effect atlas; an empty one when the frame is missing, so the bomb still
// works and still removes itself.
engine::Sprite* effectSprite(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

} // namespace

CSuperBomb* CSuperBomb::createSuperBomb() {
    return engine::created(new CSuperBomb(), &CSuperBomb::createSprite);
}

CSuperBomb::~CSuperBomb() = default;

void CSuperBomb::createSprite() {
    winSize = engine::Director::getInstance().getWinSize();
    frameCache = &engine::SpriteFrameCache::getInstance();
    batch = engine::SpriteBatchNode::create("effect/Effect.png", 29);
    if (!batch) {
        // A batch without a texture still gives the four sprites a parent, so the later steps need
        // no null checks.
        batch = engine::SpriteBatchNode::createWithTexture(nullptr);
    }
    addChild(batch);

    centreBlast = effectSprite("Explode0401.png");
    rightBlast = effectSprite("Explode0401.png");
    rightBlast->setPosition(50.0f, 50.0f);
    rightBlast->setScale(2.0f);
    leftBlast = effectSprite("Explode0401.png");
    leftBlast->setPosition(-50.0f, 50.0f);
    leftBlast->setScale(2.0f);
    shockRing = effectSprite("Round01.png");
    shockRing->setScale(0.2f);
    for (engine::Sprite* sprite : {centreBlast, rightBlast, leftBlast, shockRing}) {
        batch->addChild(sprite);
    }
}

void CSuperBomb::onEnter() {
    // Somewhere in the middle three quarters of the screen, both ways.
    const float r1 = random01();
    const float r2 = random01();
    // The place must be set before runExplode, which tests the bomb's box against the boss. A draw
    // of 0.2 on a width of 800 gives 800 * 0.275 = 220.
    setPosition(winSize.width * (0.125f + 0.75f * r1), winSize.height * (0.125f + 0.75f * r2));
    runExplode();
    engine::Node::onEnter();
}

void CSuperBomb::onExit() {
    engine::Node::onExit();
}

void CSuperBomb::runExplode() {
    auto blast = [](engine::Sprite* sprite, float delay) {
        engine::Animation* animation =
            engine::Animation::createWithFramePattern("Explode04%02d.png", delay);
        animation->setRestoreOriginalFrame(true);
        // Without frames the sprite simply stands still; the bomb's end does not depend on it.
        if (!animation->getFrames().empty()) {
            sprite->runAction(engine::Animate::create(animation));
        }
    };
    blast(centreBlast, 0.1f);
    blast(rightBlast, 0.1f);
    blast(leftBlast, 0.0105f);
    // The ring grows from 0.2 to 5 in 0.8 s. Removal comes last in the sequence and also happens
    // when there is no battle to damage.
    shockRing->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.8, 5.0f), engine::CallFunc::create([this] { removeSelf(); })));
    if (Battlefield* battle = battlefield(); battle && battle->holds(*this)) {
        battle->shakeScreen();
    }
    damageEverything();
}

void CSuperBomb::damageEverything() {
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    // The whole screen is hit, dying enemies too: by index, the hits only mark the enemies.
    const std::vector<engine::Node*>& enemies = battle->getAirEnemyArray();
    // The size is read again on each pass, and a null entry ends the walk.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        engine::Node* node = enemies[i];
        if (!node) {
            break;
        }
        if (node->getTag() == CEnemy::kTag) {
            if (auto* enemy = dynamic_cast<CEnemy*>(node)) {
                enemy->underAttack(kDamage);
            }
        }
    }
    // The boss only when the explosion lands on it.
    const engine::Rect point = boundingBox();
    for (engine::Node* node : battle->getBossEnemyArray()) {
        if (!node) {
            break;
        }
        auto* boss = node->getTag() == CBoss::kTag ? dynamic_cast<CBoss*>(node) : nullptr;
        // The boss's box is asked for only once isCheck has agreed.
        if (boss && boss->isCheck() && point.intersectsRect(boss->getCurBoundbox())) {
            boss->underAttack(kDamage);
        }
    }
    // The bullets are cleared even when no enemy was hit.
    battle->hideBullet();
}

void CSuperBomb::removeSelf() {
    removeFromParent(true);
}
