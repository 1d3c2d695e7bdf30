// What the battle shows over the fight: the three top panels with the health bar, the score,
// the plane icons and the boss's health bar; the bomb button with its charge gauge and the
// bomb volley; the coin counter, the bomb-ready label and the plane-count widgets; the boss
// warning with the boss's name; the level music and the first level's scrolling tip.

#include "Classes/battle/GameLayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/objects/Player.h"
#include "Classes/objects/SuperBomb.h"

#include "engine/action/Actions.h"
#include "engine/action/ShakyGrid.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Animation.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetLayer.h"

#include <cstdio>
#include <string>
#include <vector>

using engine::ui::Widget;

namespace {

constexpr int kTipBackTag = 1001;
constexpr int kTipZ = 999;

// The first level's tip scrolls by four times in the first level-1 battle of a run, once in
// every later one.
int tipPasses = 0;

constexpr int kPanelZ = 60;
constexpr int kBombMenuZ = 62;
constexpr int kSuperBombZ = 20;

std::string scoreText(int score) {
    char text[32];
    std::snprintf(text, sizeof text, "%07d", score);
    return text;
}

// A frame of the HUD atlas as a sprite; an empty sprite when the frame is missing, so the HUD
// keeps its shape.
engine::Sprite* hudSprite(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// A health bar that fills from the left, full.
engine::ProgressTimer* fullBar(const char* frame) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(hudSprite(frame));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint(engine::Vec2{0.0f, 0.5f});
    bar->setBarChangeRate(engine::Vec2{1.0f, 0.0f});
    bar->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
    bar->setPercentage(100.0f);
    return bar;
}

engine::ui::Label* makeLabel(const std::string& text, float fontSize, engine::Color3B colour,
                             engine::Vec2 at, int z) {
    engine::ui::Label* label = engine::ui::Label::create(text, fontSize);
    if (label) {
        label->setColor(colour);
        label->setPosition(at);
        label->setZOrder(z);
    }
    return label;
}

} // namespace

void CGameLayer::buildSpriteHud() {
    const float W = winSize.width;
    const float H = winSize.height;

    // The three top panels, touching the top edge.
    engine::Sprite* left = hudSprite("GameUI_Left.png");
    engine::Sprite* centre = hudSprite("GameUI_Center.png");
    engine::Sprite* right = hudSprite("GameUI_Right.png");
    const engine::Size ls = left->getContentSize();
    const engine::Size cs = centre->getContentSize();
    const engine::Size rs = right->getContentSize();
    left->setPosition(ls.width / 2, H - ls.height / 2);
    centre->setPosition(W / 2, H - cs.height / 2);
    right->setPosition(W - rs.width / 2, H - rs.height / 2);
    for (engine::Sprite* panel : {left, centre, right}) {
        addChild(panel, kPanelZ);
    }

    hpBar = fullBar("HP_New.png");
    const engine::Size bar = hpBar->getContentSize();
    hpBar->setPosition((cs.width - bar.width) * 0.5f - 17.0f, cs.height - 21.0f);
    centre->addChild(hpBar);

    scoreLabel = engine::LabelAtlas::create(scoreText(CGlobalData::getSingleton().score),
                                            "font/Font17.png", 10, 17, '/');
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
        scoreLabel->setPosition(rs.width * 0.65f, rs.height * 0.6f);
        right->addChild(scoreLabel);
    }

    planeIcons.clear();
    const engine::Vec2 iconPlaces[] = {{ls.width * 0.15f, ls.height * 0.62f},
                                       {ls.width * 0.25f, ls.height * 0.6f}};
    for (const engine::Vec2& at : iconPlaces) {
        engine::Sprite* icon = hudSprite("PlaneCountNew.png");
        icon->setPosition(at);
        left->addChild(icon);
        planeIcons.push_back(icon);
    }
    setGameNum();

    // The bomb button, 100 px left of the right edge on the bottom edge; the menu stands at
    // the screen's centre.
    bombItem = engine::MenuItemSprite::create(
        hudSprite("BombPicNew.png"), hudSprite("BombPicNew.png"), hudSprite("BombPicNew.png"),
        [this](engine::Node* sender) { fireBombCallback(sender); });
    const engine::Size item = bombItem->getContentSize();
    bombItem->setPosition(W / 2 - item.width / 2 - 100.0f, item.height / 2 - H / 2);
    bombMenu = engine::Menu::createWithItem(bombItem);
    addChild(bombMenu, kBombMenuZ);
    bombGauge = engine::ProgressTimer::create(hudSprite("BombValueFGNew.png"));
    bombGauge->setType(engine::ProgressTimer::Type::Radial);
    bombGauge->setPosition(item.width / 2, item.height / 2);
    bombGauge->setPercentage(100.0f);
    bombItem->addChild(bombGauge);

    // The boss's health bar, hidden until the boss comes.
    bossHpBack = hudSprite("BossHPB.png");
    bossHpBack->setPosition(ls.width * 0.38f, 0.0f);
    bossHpBack->setVisible(false);
    left->addChild(bossHpBack);
    engine::Sprite* bossBarTrack = hudSprite("BossHPB2.png");
    bossBarTrack->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
    bossBarTrack->setPosition(15.0f, 15.0f);
    bossHpBack->addChild(bossBarTrack);
    bossHpBar = fullBar("BossHPF.png");
    bossHpBar->setPosition(15.0f, 16.0f);
    bossHpBack->addChild(bossHpBar);
}

void CGameLayer::setGameNum() {
    const int lives = CGlobalData::getSingleton().lifeNum;
    for (std::size_t i = 0; i < planeIcons.size(); ++i) {
        planeIcons[i]->setVisible(static_cast<int>(i) < lives);
    }
}

void CGameLayer::refreshHud() {
    const CGlobalData& data = CGlobalData::getSingleton();
    if (scoreLabel) {
        scoreLabel->setString(scoreText(data.score));
    }
    if (battleState <= 3) {
        const float gauge = 100.0f - data.superBombCharge;
        if (bombGauge) {
            bombGauge->setPercentage(gauge);
        }
        if (bombNumLabel) {
            bombNumLabel->setText(gauge > 0.0f ? "x0" : "x1");
        }
    }
}

void CGameLayer::refreshHealthBar() {
    if (player && hpBar) {
        hpBar->setPercentage(player->getHPPercentage() * 100.0f);
    }
}

void CGameLayer::setBossBarVisible(bool visible) {
    if (bossHpBack) {
        bossHpBack->setVisible(visible);
    }
}

void CGameLayer::setBombButtonEnabled(bool enabled) {
    if (bombItem) {
        bombItem->setEnabled(enabled);
    }
}

// ---------------------------------------------------------------------------------------------
// Super bomb

void CGameLayer::fireBombCallback(engine::Node* /*sender*/) {
    CGlobalData& data = CGlobalData::getSingleton();
    if (data.superBombNum > 0) {
        // A stored bomb goes first and leaves the gauge alone.
        data.useSuperBomb();
    } else if (bombGauge && bombGauge->getPercentage() < 1.0f) {
        // The gauge shows what is still missing: under 1 percent counts as full.
        data.superBombCharge = 0.0f;
    } else {
        return;
    }
    // Ten bombs over 0.9 s.
    std::vector<engine::FiniteTimeAction*> volley;
    volley.push_back(engine::CallFunc::create([this] { fireSuperBomb(); }));
    for (int i = 0; i < 9; ++i) {
        volley.push_back(engine::DelayTime::create(0.1));
        volley.push_back(engine::CallFunc::create([this] { fireSuperBomb(); }));
    }
    runAction(engine::Sequence::create(volley));
}

void CGameLayer::fireSuperBomb() {
    if (CSuperBomb* bomb = CSuperBomb::createSuperBomb()) {
        addChild(bomb, kSuperBombZ);
    }
}

void CGameLayer::shakeScreen() {
    // Half a second, one cell, 5 px, no depth: the whole battle trembles as one picture.
    runAction(engine::ShakyGrid::create(0.5, engine::GridSize{1, 1}, 5, false));
}

void CGameLayer::detachFinishedShake() {
    if (getGrid() && getNumberOfRunningActions() == 0) {
        setGrid(nullptr);
    }
}

void CGameLayer::preloadSounds() {
    if (!audioEngine) {
        return;
    }
    audioEngine->preloadBackgroundMusic("sounds/Level01.ogg");
    audioEngine->preloadBackgroundMusic("sounds/BossMusic.ogg");
    for (const char* effect :
         {"sounds/BangSound01.ogg", "sounds/GetItem.ogg", "sounds/Alert.ogg"}) {
        audioEngine->preloadEffect(effect);
    }
}

void CGameLayer::delayPlayBGMusic(float /*dt*/) {
    // Every level flies to the same track.
    if (audioEngine) {
        audioEngine->playBackgroundMusic("sounds/Level01.ogg", true);
    }
}

void CGameLayer::buildWidgetHud() {
    if (!uiLayer) {
        return;
    }
    const CGlobalData& data = CGlobalData::getSingleton();
    bombNumLabel = makeLabel(data.superBombCharge >= 100.0f ? "x1" : "x0", 60.0f,
                             engine::Color3B{255, 255, 0}, {1220.0f, 30.0f}, 5);
    if (bombNumLabel) {
        bombNumLabel->setName("Label_BaseBombNum");
        uiLayer->addWidget(bombNumLabel);
    }
    if (engine::ui::ImageView* icon =
            engine::ui::ImageView::create("PlaneCountNew.png", engine::ui::TextureResType::Plist)) {
        icon->setPosition(engine::Vec2{50.0f, 685.0f});
        icon->setZOrder(100);
        uiLayer->addWidget(icon);
    }
    // A fixed text: the count itself is the icons of the top panel.
    if (engine::ui::Label* count =
            makeLabel("x 1", 20.0f, engine::Color3B{0, 255, 255}, {90.0f, 687.0f}, 100)) {
        uiLayer->addWidget(count);
    }
    coinLabel = makeLabel(std::to_string(truncToInt(data.goldCoins)), 20.0f,
                          engine::Color3B{206, 134, 9}, {180.0f, 687.0f}, 100);
    if (coinLabel) {
        coinLabel->setName("GoldCoinsShowLabel");
        coinLabel->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
        uiLayer->addWidget(coinLabel);
    }
}

void CGameLayer::refreshCoinLabel() {
    if (coinLabel) {
        coinLabel->setText(std::to_string(truncToInt(CGlobalData::getSingleton().goldCoins)));
    }
}

void CGameLayer::hideBombControls() {
    if (bombNumLabel) {
        bombNumLabel->setVisible(false);
    }
    if (bombMenu) {
        bombMenu->setVisible(false);
        bombMenu->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Boss warning

void CGameLayer::buildBossTip() {
    bossTipSprite = engine::Sprite::createWithSpriteFrameName("Bosstip_31.png");
    if (!bossTipSprite) {
        bossTipSprite = engine::Sprite::create();
    }
    bossTipSprite->setPosition(winSize.width / 2, winSize.height * 0.6f);
    bossTipSprite->setVisible(false);
    addChild(bossTipSprite, 61);
}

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

void CGameLayer::doneBossTipAction() {
    if (bossTipSprite) {
        bossTipSprite->setVisible(false);
    }
}

void CGameLayer::updateBossName() {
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
