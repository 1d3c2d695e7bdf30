// What the battle shows over the fight: the three top panels with the health bar, the score,
// the plane icons and the boss's health bar; the bomb button with its charge gauge; the coin
// counter, the bomb-ready label and the plane-count widgets.

#include "Classes/battle/GameLayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/data/Saturating.h"
#include "Classes/objects/Player.h"

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetLayer.h"

#include <cstdio>
#include <string>

using engine::ui::Widget;

namespace {

// Both layers sit above the super bombs, which are added at 20, and the bomb menu is drawn over
// the panels because 62 is above 60.
constexpr int kPanelZ = 60;
constexpr int kBombMenuZ = 62;

// The score is padded with zeros to seven digits, so 1234 reads "0001234". A longer score widens
// the text instead of being cut, and 32 bytes hold any int.
std::string scoreText(int score) {
    char text[32];
    std::snprintf(text, sizeof text, "%07d", score);
    return text;
}

// A frame of the HUD atlas as a sprite; an empty sprite when the frame is missing, so the HUD
// keeps its shape.
engine::Sprite* hudSprite(const char* frame) {
    // The callers use the result without a null check, to read sizes and to attach children, so
    // the fallback must stay.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// A health bar that fills from the left, full.
engine::ProgressTimer* fullBar(const char* frame) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(hudSprite(frame));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint at x = 0 pins the fill to the left end, and the change rate (1, 0) lets only
    // the width follow the percentage.
    bar->setMidpoint(engine::Vec2{0.0f, 0.5f});
    bar->setBarChangeRate(engine::Vec2{1.0f, 0.0f});
    // With this anchor a bar's position is the middle of its left end, not its centre. The callers
    // compute their coordinates that way.
    bar->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
    bar->setPercentage(100.0f);
    return bar;
}

// Returns null when the label cannot be created, so callers must test the result before naming it
// or adding it to the layer.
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

// Builds the part of the HUD made of plain nodes. The panels come first, because the sizes read
// from them place the health bar, the score, the icons and the boss bar, which are their children
// and use panel coordinates.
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
    // Centres the bar in the panel and then moves it 17 px left. With a 400 px panel and a 200 px
    // bar the left end lands at 100 - 17 = 83.
    hpBar->setPosition((cs.width - bar.width) * 0.5f - 17.0f, cs.height - 21.0f);
    centre->addChild(hpBar);

    // The atlas begins at '/', the character just before '0', so the digits take the cells that
    // follow the first one.
    scoreLabel = engine::LabelAtlas::create(scoreText(CGlobalData::getSingleton().score),
                                            "font/Font17.png", 10, 17, '/');
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
        scoreLabel->setPosition(rs.width * 0.65f, rs.height * 0.6f);
        right->addChild(scoreLabel);
    }

    // Emptied first, so that building again does not leave icons of an earlier HUD in the list
    // that setGameNum() walks.
    planeIcons.clear();
    const engine::Vec2 iconPlaces[] = {{ls.width * 0.15f, ls.height * 0.62f},
                                       {ls.width * 0.25f, ls.height * 0.6f}};
    for (const engine::Vec2& at : iconPlaces) {
        engine::Sprite* icon = hudSprite("PlaneCountNew.png");
        icon->setPosition(at);
        left->addChild(icon);
        planeIcons.push_back(icon);
    }
    // Must follow the loop above, since it sets the visibility of the icons just collected.
    setGameNum();

    // The bomb button, 100 px left of the right edge on the bottom edge; the menu stands at
    // the screen's centre.
    bombItem = engine::MenuItemSprite::create(
        hudSprite("BombPicNew.png"), hudSprite("BombPicNew.png"), hudSprite("BombPicNew.png"),
        [this](engine::Node* sender) { fireBombCallback(sender); });
    const engine::Size item = bombItem->getContentSize();
    // The coordinates count from the screen's centre. With W = 1280 and a 100 px wide item, x is
    // 640 - 50 - 100 = 490, which is 1130 on screen, so the item's right edge stands at 1180.
    bombItem->setPosition(W / 2 - item.width / 2 - 100.0f, item.height / 2 - H / 2);
    bombMenu = engine::Menu::createWithItem(bombItem);
    addChild(bombMenu, kBombMenuZ);
    bombGauge = engine::ProgressTimer::create(hudSprite("BombValueFGNew.png"));
    bombGauge->setType(engine::ProgressTimer::Type::Radial);
    bombGauge->setPosition(item.width / 2, item.height / 2);
    // 100 means that the whole charge is still missing. bombReady() reads this percentage, so
    // until refreshHud() lowers it only a stored bomb can be fired.
    bombGauge->setPercentage(100.0f);
    bombItem->addChild(bombGauge);

    // The boss's health bar, hidden until the boss comes.
    bossHpBack = hudSprite("BossHPB.png");
    bossHpBack->setPosition(ls.width * 0.38f, 0.0f);
    // The track and the bar are children of this sprite, so its visibility flag alone shows or
    // hides the whole boss display.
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
        // Icon i shows while i is below the life count: one life shows the first icon, none hides
        // both, and two or more show both. The cast keeps the comparison signed, so a negative
        // count would hide them too.
        planeIcons[i]->setVisible(static_cast<int>(i) < lives);
    }
}

void CGameLayer::refreshHud() {
    const CGlobalData& data = CGlobalData::getSingleton();
    if (scoreLabel) {
        scoreLabel->setString(scoreText(data.score));
    }
    // From state 4 on, which includes the open panels 8, 9 and 10, the gauge and its label keep
    // their last values while the score is still updated.
    if (battleState <= 3) {
        // The gauge runs opposite to the charge: a charge of 30 gives 70, and the reset to 0 in
        // fireBombCallback() brings it back to 100.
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
    // The player reports a fraction and the bar wants percent, so 0.25 becomes 25. Without a
    // player the bar keeps its last value.
    if (player && hpBar) {
        hpBar->setPercentage(player->getHPPercentage() * 100.0f);
    }
}

void CGameLayer::setBossBarVisible(bool visible) {
    if (bossHpBack) {
        bossHpBack->setVisible(visible);
    }
}

// This affects the on-screen button only. The centre and enter keys call fireBombCallback()
// directly and do not pass through the item.
void CGameLayer::setBombButtonEnabled(bool enabled) {
    if (bombItem) {
        bombItem->setEnabled(enabled);
    }
}

// Without a widget layer nothing is created here, which is why the refresh methods test their
// labels first.
void CGameLayer::buildWidgetHud() {
    if (!uiLayer) {
        return;
    }
    const CGlobalData& data = CGlobalData::getSingleton();
    // Uses the same threshold as refreshHud(), where a charge of 100 brings the gauge to 0 and the
    // text to "x1".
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
        // Anchored at its left edge, so the number grows to the right from x = 180 as digits are
        // added.
        coinLabel->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
        uiLayer->addWidget(coinLabel);
    }
}

void CGameLayer::refreshCoinLabel() {
    if (coinLabel) {
        coinLabel->setText(std::to_string(truncToInt(CGlobalData::getSingleton().goldCoins)));
    }
}

// The menu is disabled as well as hidden, so that an invisible button cannot be pressed. The key
// route to the bomb is not closed here.
void CGameLayer::hideBombControls() {
    if (bombNumLabel) {
        bombNumLabel->setVisible(false);
    }
    if (bombMenu) {
        bombMenu->setVisible(false);
        bombMenu->setEnabled(false);
    }
}
