/*
 * Runs a boss fight from the warning to the wreck: entry flight, timed bullet patterns, damage and
 * final explosions. One integer state drives it: createSprite sets 2, the end of the entry flight
 * 11, hit points below zero 12, and the end of the first explosion chain 13, on which the next
 * update removes the node. During state 11 fireUpdate picks a window of the cycle by elapsed time
 * and calls its function. The fire methods ask isDue or isDueOnce whether to act and send bullets
 * through shoot to the battle on stage. createSprite must precede onEnter, which uses the window
 * size it stores.
 */
#include "Classes/objects/Boss.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/Player.h"
#include "Classes/objects/Props.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <utility>

namespace {

constexpr engine::Color3B kHitFlash{200, 100, 50};
constexpr engine::Size kHitBoxSize{148.0f, 180.0f};
constexpr int kBodyZ = 34;
constexpr int kBlastZ = 40;

} // namespace

CBoss::CBoss(const Profile& profile, std::vector<Window> cycle)
    : number(profile.number), picture(profile.picture), firesRockets(profile.firesRockets),
      windows(std::move(cycle)) {
    // The size comes from the profile, not the picture, so the hit box and the muzzle positions
    // stay put even when the picture is missing.
    setContentSize(profile.contentSize);
}

CBoss::~CBoss() = default;

void CBoss::createSprite() {
    winSize = engine::Director::getInstance().getWinSize();
    frameCache = &engine::SpriteFrameCache::getInstance();
    state = 2;
    engine::AudioEngine::getInstance().playEffect("sounds/Alert.ogg");
    // Updates start at once, but in state 2 they fire nothing; the patterns wait for
    // bossDebutCallback.
    schedule([this](float dt) { bossUpdate(dt); }, kUpdateKey);
}

void CBoss::onEnter() {
    engine::Node::onEnter();
    const engine::Size size = getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});

    // A sprite without a picture that serves only as a rectangle for getCurBoundbox. As a child it
    // is placed from the boss's lower left corner, hence the half-size centre.
    hitBox = engine::Sprite::create();
    hitBox->setContentSize(kHitBoxSize);
    hitBox->setPosition(centre);
    addChild(hitBox);

    // A missing picture leaves an empty body; the fight goes on without it.
    body = engine::Sprite::createWithSpriteFrameName(picture);
    if (!body) {
        body = engine::Sprite::create();
    }
    body->setPosition(centre);
    body->setVisible(true);
    addChild(body, kBodyZ);

    // In from beyond the upper right corner, after the warning has had its time.
    setPosition(winSize.width, winSize.height + size.height);
    // The fight opens 4 s after entering: 3 s of waiting off screen, then a flight of 1 s.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(3.0),
        engine::MoveTo::create(1.0, engine::Vec2{winSize.width / 2, 0.69f * winSize.height}),
        engine::CallFunc::create([this] { bossDebutCallback(); })));

    maxHp = kMaxHp;
    hp = maxHp;
    savedColour = body->getColor();
    flashTimer = 0.0f;
    isNormalColour = true;

    for (engine::Sprite*& blast : blastNodes) {
        blast = engine::Sprite::create();
        blast->setPosition(centre);
        addChild(blast, kBlastZ);
    }
}

void CBoss::onExit() {
    engine::Node::onExit();
    removeAllChildren(true);
    // The children are gone, so these plain pointers must be cleared; getCurBoundbox, underAttack
    // and runBlastEffect test them for null.
    body = nullptr;
    hitBox = nullptr;
    blastNodes = {};
}

void CBoss::bossDebutCallback() {
    const float y = 0.69f * winSize.height;
    // The sway keeps the height the entry flight ended at. Its first leg covers 50 px from the
    // centre and the later ones 100 px, each in 2 s.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(2.0, engine::Vec2{winSize.width / 2 + 50.0f, y}),
        engine::MoveTo::create(2.0, engine::Vec2{winSize.width / 2 - 50.0f, y}))));
    state = 11;
}

void CBoss::bossUpdate(float dt) {
    if (state == 11) {
        fireUpdate(dt);
    } else if (state == 13) {
        // Removal may release the last reference to this boss, so the update returns without
        // touching a member again. blastCallBack merely sets the state, because it runs inside an
        // action of a child that this removal takes down.
        removeSelf();
        return;
    }
    if (!isNormalColour) {
        flashTimer += dt;
        if (flashTimer > 0.1f) {
            flashTimer = 0.0f;
            if (body) {
                body->setColor(savedColour);
            }
            isNormalColour = true;
        }
    }
}

float CBoss::cycleSeconds() const {
    return kWindowSeconds * static_cast<float>(windows.size());
}

void CBoss::fireUpdate(float dt) {
    phaseTimer += dt;
    // Tested before the window is computed, so an empty cycle, whose length is 0, simply restarts
    // on every update and never divides the timer into windows. The frame that restarts the cycle
    // calls no window.
    if (phaseTimer >= cycleSeconds()) {
        // A new cycle: every pattern may fire again from the start of its window, but the
        // counters carry on, so a pattern cut short resumes its count.
        phaseTimer = 0.0f;
        for (BOSS_PATTERN& clock : patterns) {
            clock.patternEnabled = true;
            clock.patternTimer = 0.0f;
        }
    } else {
        const auto window = static_cast<std::size_t>(phaseTimer / kWindowSeconds);
        // An entry without a function is a pause in the fire; the bounds test covers a quotient
        // that rounds up to the window count.
        if (window < windows.size() && windows[window]) {
            windows[window](dt);
        }
    }
    if (firesRockets) {
        checkBall(dt);
    }
}

void CBoss::checkBall(float dt) {
    // A homing rocket every 3 s, whatever the pattern; the first one at once.
    ballTimer += dt;
    if (!(ballTimer > 0.0f)) {
        return;
    }
    // Subtracting the period instead of zeroing keeps the overshoot: a timer at 0.016 goes to
    // -2.984 and is due when it climbs past 0 again, so the average stays at 3 s.
    ballTimer -= 3.0f;
    shoot(Batch::Air, BulletKind::kTrackRocket, 0, 250.0f, engine::Vec2{-1.0f, 0.0f},
          currentLevel() == 1 ? 15 : 28, getPosition());
}

engine::Rect CBoss::getCurBoundbox() const {
    // Off the stage the boss has no hit box, and nothing can hit it.
    if (!hitBox) {
        return engine::Rect{};
    }
    const engine::Size size = getContentSize();
    const engine::Rect box = hitBox->boundingBox();
    const engine::Vec2 p = getPosition();
    // Moves the box from the boss's own space to its parent's, relying on the centred anchor. For
    // a 200 x 200 boss at x 640 the box starts at 26 inside it, giving 26 + 640 - 100 = 566, and
    // 566 to 714 is centred on 640.
    return engine::Rect{box.origin.x + p.x - size.width / 2, box.origin.y + p.y - size.height / 2,
                        box.size.width, box.size.height};
}

void CBoss::underAttack(int damage) {
    // A hit during a flash neither restarts nor lengthens it; bossUpdate restores the colour after
    // 0.1 s.
    if (state == 11 && isNormalColour && body) {
        body->setColor(kHitFlash);
        isNormalColour = false;
    }
    hp = saturatingSub(hp, damage);
    // Exactly 0 hit points still fights.
    if (hp < 0) {
        hp = 0;
        // State 12 silences the patterns, and stopping the actions ends the sway, so the boss
        // explodes where it stands.
        state = 12;
        stopAllActions();
        runBlastEffect();
    }
    // Computed after the clamp, so the final hit reports 0 and not a negative percentage.
    CGlobalData::getSingleton().bossHpPercentage =
        static_cast<float>(hp) / static_cast<float>(maxHp) * 100.0f;
}

engine::Vec2 CBoss::randomBlastPoint() const {
    // Somewhere in the lower half of the boss.
    const engine::Size size = getContentSize();
    const float rx = random01();
    const float ry = random01();
    return engine::Vec2{size.width * rx, size.height * ry / 2};
}

void CBoss::runBlastEffect() {
    // The hit that ends the fight has usually just set the flash colour, so it is taken back
    // before the explosions start.
    if (!isNormalColour && body) {
        body->setColor(savedColour);
        isNormalColour = true;
    }
    engine::Animation* blast =
        engine::Animation::createWithFramePattern("Explode01%02d.png", 0.066f);
    blast->setRestoreOriginalFrame(true);

    // Two chains of explosions jump round the hull; the first, shorter one ends the fight.
    auto chain = [&](int explosions, float minJump, float jumpSpread,
                     engine::FiniteTimeAction* last) {
        std::vector<engine::FiniteTimeAction*> steps;
        for (int i = 0; i < explosions; ++i) {
            steps.push_back(engine::Animate::create(blast));
            // Jumps go only between explosions: 5 explosions have 4 jumps, and the closing
            // callback follows the last explosion directly.
            if (i + 1 < explosions) {
                const float seconds = minJump + jumpSpread * random01();
                steps.push_back(engine::MoveTo::create(seconds, randomBlastPoint()));
            }
        }
        if (last) {
            steps.push_back(last);
        }
        return engine::Sequence::create(steps);
    };
    if (blastNodes[0]) {
        blastNodes[0]->runAction(
            chain(5, 0.05f, 0.05f, engine::CallFunc::create([this] { blastCallBack(); })));
    }
    if (blastNodes[1]) {
        // With one more explosion and longer jumps, this chain is still running when the boss is
        // removed, so the hull burns to the end.
        blastNodes[1]->runAction(chain(6, 0.1f, 0.08f, nullptr));
    }
    engine::AudioEngine::getInstance().playEffect("sounds/BossExplode.ogg");
}

void CBoss::blastCallBack() {
    state = 13;
    CGlobalData::getSingleton().isLevelClear = true;
    Battlefield* battle = battlefield();
    const engine::Rect box = boundingBox();
    const engine::Size size = getContentSize();
    // Gives 50 to 59 gems; a draw of 0.37 adds 3.
    const int gems = 50 + static_cast<int>(10.0f * random01());
    for (int i = 0; i < gems; ++i) {
        CProps* gem = CProps::createItem(ITEM_KINDS{11});
        // Drawn in separate statements, because the order in which function arguments are
        // evaluated is unspecified and x and y could otherwise swap draws.
        const float rx = random01();
        const float ry = random01();
        gem->setPosition(box.getMinX() + size.width * rx, box.getMinY() + size.height * ry);
        if (battle) {
            battle->addItemBatch(gem);
        }
    }
}

void CBoss::removeSelf() {
    removeFromParent(true);
}

// ---------------------------------------------------------------------------------------------
// Patterns

bool CBoss::isDue(BOSS_PATTERN& clock, float dt, Timing timing, float interval) {
    // Time counts even for a disabled pattern, but it cannot fire until fireUpdate enables it
    // again at the next cycle.
    clock.patternTimer += dt;
    if (!clock.patternEnabled) {
        return false;
    }
    switch (timing) {
    case Timing::Every:
        if (clock.patternTimer > interval) {
            // The remainder carries over, so the average rate holds: at an interval of 0.05 a
            // timer of 0.06 leaves 0.01. A call reports at most one shot, so after a long frame
            // the following calls catch up.
            clock.patternTimer -= interval;
            return true;
        }
        return false;
    case Timing::EveryFirstAtOnce:
        if (clock.patternTimer > 0.0f) {
            // The threshold is 0 here, so the first call with time passed fires and the timer then
            // starts one interval below zero.
            clock.patternTimer -= interval;
            return true;
        }
        return false;
    case Timing::RestartAfter:
        if (clock.patternTimer > interval) {
            // The overshoot is dropped, so shots are never closer together than the interval but
            // drift slightly later with the frame time.
            clock.patternTimer = 0.0f;
            return true;
        }
        return false;
    }
    return false;
}

bool CBoss::isDueOnce(BOSS_PATTERN& clock, float dt) {
    clock.patternTimer += dt;
    if (!clock.patternEnabled || !(clock.patternTimer > 0.0f)) {
        return false;
    }
    clock.patternTimer = 0.0f;
    // Spent for the rest of the cycle, so the caller acts once however long its window lasts.
    clock.patternEnabled = false;
    return true;
}

int CBoss::heavyDamage() {
    return currentLevel() == 1 ? 10 : 18;
}

void CBoss::shoot(Batch batch, int kind, int spriteNo, float speed, engine::Vec2 direction,
                  int damage, engine::Vec2 at) {
    // Asked before the bullet is made, so none is created when there is no battle to take it.
    Battlefield* battle = battlefield();
    if (!battle) {
        return;
    }
    BULLET_DATA record;
    record.kind = BULLET_KINDS{kind};
    record.spriteNo = spriteNo;
    record.speed = speed;
    record.direction = direction;
    record.damage = damage;
    CBullet* bullet = CBullet::createBullet(CBullet::kEnemyBulletTag, record, BULLET_KINDS{kind});
    bullet->setPosition(at);
    // A lies below the air enemies, B above the bosses, and Air among the air enemies.
    switch (batch) {
    case Batch::A:
        battle->addABulletBatch(bullet);
        break;
    case Batch::B:
        battle->addBBulletBatch(bullet);
        break;
    case Batch::Air:
        battle->addAirBulletBatch(bullet);
        break;
    }
}

void CBoss::fireLasers(int slot, float dt, const LaserVolley& volley) {
    BOSS_PATTERN& clock = pattern(slot);
    if (!isDue(clock, dt, volley.timing, volley.interval)) {
        return;
    }
    const engine::Vec2 p = getPosition();
    const float y = p.y + volley.yOffset * getContentSize().height;
    // A volley without a positive damage of its own takes the level's heavy damage.
    const int damage = volley.damage > 0 ? volley.damage : heavyDamage();
    for (const BOSS_LASER& laser : volley.lasers) {
        shoot(Batch::A, BulletKind::kLaser, laser.spriteNo, 600.0f, engine::Vec2{0.0f, -1.0f},
              damage, engine::Vec2{p.x + laser.xOffset, y});
    }
    clock.patternCount += 1;
    if (clock.patternCount >= kLaserVolleys) {
        clock.patternCount = 0;
        clock.patternEnabled = false;
    }
}

void CBoss::fireFan(int slot, float dt) {
    BOSS_PATTERN& clock = pattern(slot);
    if (!isDue(clock, dt, Timing::RestartAfter, 0.3f)) {
        return;
    }
    clock.patternCount += 1;
    const engine::Vec2 p = getPosition();
    const engine::Vec2 at{p.x, p.y - 0.2f * getContentSize().height};
    for (int i = 0; i < 7; ++i) {
        // Sideways parts run from -2 to about 1.43 in steps of 4/7 against a downward 1, roughly
        // 63 degrees to the left through 55 to the right. Normalizing gives all seven shots the
        // same speed.
        const engine::Vec2 d{static_cast<float>(i) * 4.0f / 7.0f - 2.0f, -1.0f};
        shoot(Batch::A, 0, 1, 300.0f, d.normalized(), heavyDamage(), at);
    }
    // Five volleys.
    if (clock.patternCount > 4) {
        clock.patternEnabled = false;
        clock.patternCount = 0;
    }
}

void CBoss::fireWall(int slot, float dt, int spriteNo) {
    if (!isDueOnce(pattern(slot), dt)) {
        return;
    }
    const engine::Vec2 p = getPosition();
    const engine::Vec2 at{p.x, p.y - 0.2f * getContentSize().height};
    // Eight rows, each a little faster than the one before, so the wall deepens as it falls.
    for (int j = 0; j < 8; ++j) {
        // Speeds run from 150 to 255, so one second after firing the first and last rows are about
        // 105 px apart along each direction. All 56 bullets leave in the same frame.
        const float speed = 150.0f + 15.0f * static_cast<float>(j);
        for (int i = 0; i < 7; ++i) {
            const engine::Vec2 d{static_cast<float>(i) * 2.0f / 7.0f - 1.0f, -1.0f};
            shoot(Batch::A, 2, spriteNo, speed, d.normalized(), heavyDamage(), at);
        }
    }
}

void CBoss::fireSpiral(int slot, float dt) {
    BOSS_PATTERN& clock = pattern(slot);
    if (!isDue(clock, dt, Timing::Every, 0.05f)) {
        return;
    }
    // The volley count is also the angle: 30 volleys of 12 degrees turn each of the two opposite
    // arms once round in about 1.5 s. A spiral cut short by its window therefore resumes at the
    // angle it had reached.
    const float turn = 12.0f * static_cast<float>(clock.patternCount);
    const engine::Vec2 p = getPosition();
    shoot(Batch::B, 2, 16, 300.0f, engine::Vec2{1.0f, 0.0f}.rotatedClockwise(turn), 10, p);
    shoot(Batch::B, 2, 16, 300.0f, engine::Vec2{-1.0f, 0.0f}.rotatedClockwise(turn), 10, p);
    clock.patternCount += 1;
    if (clock.patternCount >= 30) {
        clock.patternCount = 0;
        clock.patternEnabled = false;
    }
}

void CBoss::fireWideSpiral(int slot, float dt, Timing timing, float yOffset) {
    BOSS_PATTERN& clock = pattern(slot);
    if (!isDue(clock, dt, timing, 0.05f)) {
        return;
    }
    // Sixty volleys of 18 degrees make three full turns in about 3 s, with the arms starting 30 px
    // to either side of the centre.
    const float turn = 18.0f * static_cast<float>(clock.patternCount);
    const engine::Vec2 p = getPosition();
    shoot(Batch::B, 2, 16, 300.0f, engine::Vec2{1.0f, 0.0f}.rotatedClockwise(turn), 10,
          engine::Vec2{p.x + 30.0f, p.y + yOffset});
    shoot(Batch::B, 2, 16, 300.0f, engine::Vec2{-1.0f, 0.0f}.rotatedClockwise(turn), 10,
          engine::Vec2{p.x - 30.0f, p.y + yOffset});
    clock.patternCount += 1;
    if (clock.patternCount >= 60) {
        clock.patternCount = 0;
        clock.patternEnabled = false;
    }
}

void CBoss::fireScatter(int slot, float dt, float spread) {
    BOSS_PATTERN& clock = pattern(slot);
    if (!isDue(clock, dt, Timing::Every, 0.2f)) {
        return;
    }
    const engine::Vec2 p = getPosition();
    const float y = p.y - 0.2f * getContentSize().height;
    // Each rocket leaves from a slightly different place under its wing.
    auto jitter = [](float reach) { return reach * (2.0f * random01() - 1.0f); };
    const int damage = heavyDamage();
    const float leftX = p.x - spread + jitter(10.0f);
    const float leftY = y + jitter(40.0f);
    shoot(Batch::A, BulletKind::kLeftRocket, 24, 400.0f, engine::Vec2{0.0f, -1.0f}, damage,
          engine::Vec2{leftX, leftY});
    const float rightX = p.x + spread + jitter(10.0f);
    const float rightY = y + jitter(40.0f);
    shoot(Batch::A, BulletKind::kRightRocket, 24, 400.0f, engine::Vec2{0.0f, -1.0f}, damage,
          engine::Vec2{rightX, rightY});
    clock.patternCount += 1;
    // Nine volleys.
    if (clock.patternCount > 8) {
        clock.patternCount = 0;
        clock.patternEnabled = false;
    }
}

void CBoss::fireRings(int slot, float dt, int spriteNo) {
    if (!isDueOnce(pattern(slot), dt)) {
        return;
    }
    const engine::Vec2 p = getPosition();
    for (int i = 0; i < 3; ++i) {
        const float speed = 200.0f + 50.0f * static_cast<float>(i);
        for (int j = 0; j < 30; ++j) {
            // Thirty steps of 12 degrees close the circle. The three rings start together and
            // separate by speed, being 200, 250 and 300 px out after one second.
            const engine::Vec2 d =
                engine::Vec2{0.0f, 1.0f}.rotatedClockwise(12.0f * static_cast<float>(j));
            shoot(Batch::A, 2, spriteNo, speed, d, 10, p);
        }
    }
}

void CBoss::fireAimedLine(int slot, float dt) {
    if (!isDueOnce(pattern(slot), dt)) {
        return;
    }
    Battlefield* battle = battlefield();
    // The pattern is already spent at this point, so if the craft is missing, as it is while a
    // replacement is on its way, the line is skipped until the next cycle.
    const CPlayer* craft = battle ? battle->getPlayer() : nullptr;
    if (!craft) {
        return;
    }
    const engine::Vec2 p = getPosition();
    // The aim is taken once, so all six bullets head for where the craft was at this moment, at
    // speeds from 300 to 400.
    const engine::Vec2 d = (craft->getPosition() - p).normalized();
    // One after another along the same line: the faster ones lead.
    for (int i = 0; i < 6; ++i) {
        shoot(Batch::B, 2, 5, 300.0f + 20.0f * static_cast<float>(i), d, 10, p);
    }
}
