/*
 * Answers questions about what is on screen by reading the running scene afresh on each call,
 * without changing the game. The scene's first child is taken as the screen, and its dynamic type
 * decides which screen it is. Queries about a battle or the hangar return nothing when another
 * screen is up, so a caller can ask at any time. Progress is the exception: it reads the data
 * store alone and answers on every screen.
 */
#include "Classes/app/PlayerView.h"

#include "Classes/app/LogoScene.h"
#include "Classes/data/GlobalData.h"
#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/HitBoard.h"
#include "Classes/objects/Player.h"
#include "Classes/objects/Props.h"
#include "Classes/screens/MainUILayer.h"
#include "Classes/screens/SelectUILayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

namespace player_view {

namespace {

// Every screen is a scene holding one layer.
const engine::Node* runningLayer() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // A scene without children counts as no screen at all, so runningScreen reports None for it,
    // not Other.
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front();
}

// The battle when it is the running screen: only what the battle's objects and its watchers
// see of it.
const Battlefield* battleOnStage() {
    // The cast turns a null layer into null, so "no screen" and "another screen" give the same
    // answer.
    return dynamic_cast<const Battlefield*>(runningLayer());
}

// Null for a screen of another kind, such as the logo, and for a null layer. The battle hands out
// its widget layer through its sight, the two menus through a member.
const engine::ui::WidgetLayer* widgetLayerOf(const engine::Node* layer) {
    if (const auto* battle = dynamic_cast<const Battlefield*>(layer)) {
        return battle->getSight().widgets;
    }
    if (const auto* hangar = dynamic_cast<const SelectUILayer*>(layer)) {
        return hangar->uiLayer;
    }
    if (const auto* title = dynamic_cast<const CMainUILayer*>(layer)) {
        return title->uiLayer;
    }
    return nullptr;
}

// Shots still in flight: new or flying, not marked for removal.
bool isFlying(const CBullet& bullet) {
    // The tag is tested as well as the state, so a bullet with another tag is left out even while
    // it flies.
    return bullet.getTag() == CBullet::kEnemyBulletTag && (bullet.state == 0 || bullet.state == 1);
}

} // namespace

Screen runningScreen() {
    const engine::Node* layer = runningLayer();
    if (!layer) {
        return Screen::None;
    }
    if (dynamic_cast<const Battlefield*>(layer)) {
        return Screen::Battle;
    }
    if (dynamic_cast<const SelectUILayer*>(layer)) {
        return Screen::Hangar;
    }
    if (dynamic_cast<const CMainUILayer*>(layer)) {
        return Screen::Title;
    }
    if (dynamic_cast<const CLogoScene*>(layer)) {
        return Screen::Logo;
    }
    return Screen::Other;
}

// Only the layer's address, for telling one running screen from another; null when there is none.
const void* runningScreenId() {
    return runningLayer();
}

std::optional<engine::Vec2> touchSpot(const std::string& name) {
    const engine::ui::WidgetLayer* widgets = widgetLayerOf(runningLayer());
    const engine::ui::Widget* widget = widgets ? widgets->getWidgetByName(name) : nullptr;
    // A widget that is not interactive gets the same answer as a missing one, so a caller is never
    // sent to a spot that would not respond.
    if (!widget || !widget->isInteractive()) {
        return std::nullopt;
    }
    // The middle is worked out in the widget's own coordinates, then converted: a widget of 200 x
    // 80 gives (100, 40) before the conversion to world space.
    const engine::Size& size = widget->getContentSize();
    return widget->convertToWorldSpace({size.width / 2, size.height / 2});
}

std::optional<Battle> runningBattle() {
    const Battlefield* battle = battleOnStage();
    if (!battle) {
        return std::nullopt;
    }
    const BattleSight sight = battle->getSight();
    const CPlayer* craft = battle->getPlayer();
    Battle view;
    view.state = sight.state;
    view.level = sight.level;
    // Both sides must agree: the battle has to be in its level or boss state and the craft in
    // state 2. Without a craft this is false.
    view.craftUnderControl =
        (view.state == kBattleLevel || view.state == kBattleBoss) && craft && craft->state == 2;
    view.bombReady = sight.bombReady;
    view.resurrectionPrice = sight.resurrectionPrice;
    return view;
}

std::optional<Sky> runningSky() {
    const Battlefield* battle = battleOnStage();
    if (!battle) {
        return std::nullopt;
    }
    const BattleSight sight = battle->getSight();
    Sky sky;
    sky.stepX = sight.arrowStep.x;
    sky.stepY = sight.arrowStep.y;
    sky.screen = engine::Director::getInstance().getWinSize();
    // Without a craft, its box and picture size keep their initial values.
    if (const CPlayer* craft = battle->getPlayer()) {
        sky.craft = craft->boundingBox();
        sky.craftPicture = craft->getContentSize();
    }
    for (const engine::Node* batch : sight.enemyShots) {
        // A batch may be null, and its children may be other than bullets; both are passed over.
        if (!batch) {
            continue;
        }
        for (const engine::Node* node : batch->getChildren()) {
            const auto* bullet = dynamic_cast<const CBullet*>(node);
            if (bullet && isFlying(*bullet)) {
                // The third value is the velocity: a direction of (0, -1) at speed 300 gives (0,
                // -300).
                sky.shots.push_back(
                    {bullet, boxInLayer(bullet), bullet->direction * bullet->speed});
            }
        }
    }
    for (const engine::Node* node : battle->getAirEnemyArray()) {
        // Enemies are listed whatever their state, so a reader must look at the flags: state 2
        // still counts as harmful, state 3 does not.
        if (const auto* enemy = dynamic_cast<const CEnemy*>(node)) {
            // An exploding enemy is harmless.
            sky.enemies.push_back({enemy, boxInLayer(enemy), enemy->state <= 2, enemy->isCheck()});
        }
    }
    if (sight.items) {
        for (const engine::Node* node : sight.items->getChildren()) {
            if (const auto* item = dynamic_cast<const CProps*>(node);
                item && (item->state == 1 || item->state == 2)) {
                // Only the middle of the box is kept: one reaching from x 100 to 140 is entered at
                // x 120.
                const engine::Rect box = boxInLayer(item);
                sky.items.push_back({box.getMidX(), box.getMidY()});
            }
        }
    }
    for (const engine::Node* node : battle->getBossEnemyArray()) {
        // The first boss that passes isCheck is taken and the rest are ignored. If none passes,
        // the boss field stays as it was initialised.
        if (const auto* boss = dynamic_cast<const CBoss*>(node); boss && boss->isCheck()) {
            sky.boss = boss->getCurBoundbox();
            break;
        }
    }
    return sky;
}

std::optional<Hangar> runningHangar() {
    const auto* hangar = dynamic_cast<const SelectUILayer*>(runningLayer());
    if (!hangar) {
        return std::nullopt;
    }
    // Both indices are copied as the hangar holds them, with no check against the plane and level
    // lists.
    return Hangar{hangar->planeIndex, hangar->levelIndex};
}

Progress progress() {
    const CGlobalData& data = CGlobalData::getSingleton();
    Progress view;
    view.coins = data.goldCoins;
    view.levelUnlock = data.levelUnlock;
    view.levelCount = static_cast<int>(data.levelDataList.size());
    view.selectedPlane = data.selectedPlaneId;
    // Prices and ownership are filled in one pass, so the same index means the same plane in both
    // lists. Ownership is asked for by that index, while selectedPlane carries the store's plane
    // id.
    for (std::size_t i = 0; i < data.planeDataList.size(); ++i) {
        view.planePrices.push_back(data.planeDataList[i].price);
        view.planeOwned.push_back(data.getUnlockPlaneByIndex(static_cast<unsigned>(i)));
    }
    return view;
}

} // namespace player_view
