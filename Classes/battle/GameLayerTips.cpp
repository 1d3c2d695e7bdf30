// The battle's two tips: the boss warning with the boss's name when the boss comes, and the
// first level's tip scrolling across the top of the screen.

#include "Classes/battle/GameLayer.h"

#include "Classes/data/GlobalData.h"

#include "engine/action/Actions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

namespace {

constexpr int kTipBackTag = 1001;
constexpr int kTipZ = 999;

// The first level's tip scrolls by four times in the first level-1 battle of a run, once in
// every later one.
int tipPasses = 0;

} // namespace

// ---------------------------------------------------------------------------------------------
// Boss warning

void CGameLayer::buildBossTip() {
    // An empty sprite stands in when the frame is missing, so the lines below still have a node to
    // place and hide.
    bossTipSprite = engine::Sprite::createWithSpriteFrameName("Bosstip_31.png");
    if (!bossTipSprite) {
        bossTipSprite = engine::Sprite::create();
    }
    bossTipSprite->setPosition(winSize.width / 2, winSize.height * 0.6f);
    bossTipSprite->setVisible(false);
    addChild(bossTipSprite, 61);
}

// Runs the frames forwards, holds for 0.8 s, runs them backwards, then hides the sprite. The start
// time stored at the end is what updateBossName measures from.
void CGameLayer::PlayBossTips() {
    if (!bossTipSprite) {
        return;
    }
    engine::Animation* animation =
        engine::Animation::createWithFramePattern("Bosstip_%02d.png", 0.05f);
    animation->setRestoreOriginalFrame(true);
    engine::Animate* forth = engine::Animate::create(animation);
    bossTipSprite->setVisible(true);
    bossTipSprite->runAction(
        engine::Sequence::create(forth, engine::DelayTime::create(0.8), forth->reverse(),
                                 engine::CallFunc::create([this] { doneBossTipAction(); })));
    bossTipStart = engine::Clock::now();
}

// Hiding the sprite also keeps updateBossName from bringing up another name, since it asks for a
// visible tip.
void CGameLayer::doneBossTipAction() {
    if (bossTipSprite) {
        bossTipSprite->setVisible(false);
    }
}

void CGameLayer::updateBossName() {
    // The difference comes split: microseconds holds only the part below one second. At 0.95 s
    // that part is 950 ms, past 900, so the name appears; seconds > 1 covers the times from 2 s
    // on. It goes at three whole seconds plus more than 300 ms.
    const engine::TimeStamp d = CGlobalData::timeSUB(engine::Clock::now(), bossTipStart);
    const bool tipShown = bossTipSprite && bossTipSprite->isVisible();
    // About 0.9 s into the warning the boss's name comes up ...
    if (tipShown && !bossNameShown && (d.microseconds / 1000 > 900 || d.seconds > 1)) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "BossName%d.png",
                      CGlobalData::getSingleton().curLevelData.level);
        bossNamePicture = engine::ui::ImageView::create(frame, engine::ui::TextureResType::Plist);
        if (bossNamePicture) {
            bossNamePicture->setName("pBossNamePic");
            bossNamePicture->setPosition(engine::Vec2{680.0f, 500.0f});
            addChild(bossNamePicture, 100);
        }
        // Set even when the picture could not be made, so a missing frame is not tried again on
        // the next call.
        bossNameShown = true;
    }
    // ... and goes at about 3.3 s.
    if (d.microseconds / 1000 > 300 && d.seconds > 2 && bossNameShown) {
        if (bossNamePicture) {
            bossNamePicture->removeFromParent(true);
            bossNamePicture = nullptr;
        }
        bossNameShown = false;
    }
}

// ---------------------------------------------------------------------------------------------
// First-level tip

void CGameLayer::startScreenTip() {
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("ScreenTipBack.png");
    engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName("ScreenTip.png");
    if (!back || !tip) {
        return;
    }
    back->setAnchorPoint(engine::Vec2{0.0f, 1.0f});
    back->setPosition(0.0f, 720.0f);
    addChild(back, kTipZ, kTipBackTag);
    tip->setAnchorPoint(engine::Vec2{0.0f, 1.0f});
    tip->setPosition(1280.0f, 720.0f);
    addChild(tip, kTipZ, kTipBackTag + 1);
    runTipPass(tip);
}

// The target is minus the tip's own width, so its right edge reaches the screen's left edge. A tip
// 600 wide covers 1880 pixels in 10 s, then waits 3 s before moveFinishCallBack.
void CGameLayer::runTipPass(engine::Node* tip) {
    tip->runAction(engine::Sequence::create(
        engine::MoveTo::create(10.0, engine::Vec2{-tip->getContentSize().width, 720.0f}),
        engine::DelayTime::create(3.0),
        engine::CallFuncN::create([this](engine::Node* node) { moveFinishCallBack(node); })));
}

void CGameLayer::moveFinishCallBack(engine::Node* node) {
    if (!node) {
        return;
    }
    // Starting from 0, the first three finishes find 0, 1 and 2 and scroll again; the fourth finds
    // 3 and clears up. The count outlives the layer and moves only when a pass ends, so a battle
    // left during its second pass leaves 1, and the next shows three passes.
    if (tipPasses <= 2) {
        node->setPosition(1280.0f, 720.0f);
        runTipPass(node);
        ++tipPasses;
        return;
    }
    removeChildByTag(kTipBackTag, true);
    node->removeFromParent(true);
}

void CGameLayer::resetTipPasses() {
    tipPasses = 0;
}
