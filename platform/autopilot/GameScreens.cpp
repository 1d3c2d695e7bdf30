#include "platform/autopilot/GameScreens.h"

#include "platform/shell/GameInput.h"

#include "Classes/app/LogoScene.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/screens/MainUILayer.h"
#include "Classes/screens/SelectUILayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

namespace autopilot {

namespace {

// The mouse's finger on the desktop: a tap of the autopilot reads like a click.
constexpr int kFinger = 0;

const engine::ui::WidgetLayer* widgetLayerOf(const engine::Node* layer) {
    if (const auto* battle = dynamic_cast<const CGameLayer*>(layer)) {
        return battle->uiLayer;
    }
    if (const auto* hangar = dynamic_cast<const SelectUILayer*>(layer)) {
        return hangar->uiLayer;
    }
    if (const auto* title = dynamic_cast<const CMainUILayer*>(layer)) {
        return title->uiLayer;
    }
    return nullptr;
}

} // namespace

const engine::Node* runningLayer() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front();
}

Screen screenOf(const engine::Node* layer) {
    if (!layer) {
        return Screen::None;
    }
    if (dynamic_cast<const CGameLayer*>(layer)) {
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

const CGameLayer* runningBattle() {
    return dynamic_cast<const CGameLayer*>(runningLayer());
}

const SelectUILayer* runningHangar() {
    return dynamic_cast<const SelectUILayer*>(runningLayer());
}

std::optional<engine::Vec2> touchSpot(const std::string& name) {
    const engine::ui::WidgetLayer* widgets = widgetLayerOf(runningLayer());
    const engine::ui::Widget* widget = widgets ? widgets->getWidgetByName(name) : nullptr;
    if (!widget || !widget->isInteractive()) {
        return std::nullopt;
    }
    const engine::Size& size = widget->getContentSize();
    return widget->convertToWorldSpace({size.width / 2, size.height / 2});
}

void tap(engine::Vec2 spot) {
    host::deliverInput({host::InputEvent::Kind::TouchBegan, kFinger, spot});
    host::deliverInput({host::InputEvent::Kind::TouchEnded, kFinger, spot});
}

bool tapWidget(const std::string& name) {
    const std::optional<engine::Vec2> spot = touchSpot(name);
    if (spot) {
        tap(*spot);
    }
    return spot.has_value();
}

} // namespace autopilot
