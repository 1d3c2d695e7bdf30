/*
 * Answers questions about the screen now running: its kind, what on it can be touched, where a
 * named widget lies. Each of these starts from the first child of the Director's running scene and
 * lets that layer's dynamic type choose the answer. Nothing is kept between calls, so an answer
 * holds only until the scene changes. The node count stands apart and walks whatever root it is
 * given.
 */
#include "tests/soak/Screens.h"

#include "Classes/app/LogoScene.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/screens/MainUILayer.h"
#include "Classes/screens/SelectUILayer.h"

#include "engine/director/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace soak {

namespace {

// Null stands for both no scene and a scene without children. Callers may pass it straight to
// dynamic_cast, which turns null into null.
engine::Node* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front();
}

// The demangler allocates its result with malloc, hence std::free as the deleter. If demangling
// fails, the mangled name is returned instead.
std::string className(const engine::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : typeid(node).name();
}

engine::ui::WidgetLayer* widgetLayerOf(engine::Node* layer) {
    if (auto* battle = dynamic_cast<CGameLayer*>(layer)) {
        return battle->uiLayer;
    }
    if (auto* select = dynamic_cast<SelectUILayer*>(layer)) {
        return select->uiLayer;
    }
    if (auto* title = dynamic_cast<CMainUILayer*>(layer)) {
        return title->uiLayer;
    }
    return nullptr;
}

// The middle is taken in the node's own space, then converted: a node of 100 by 40 converts its
// point (50, 20).
engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Goes depth first and descends into every child, so an interactive widget inside a
// non-interactive one is still found.
void addInteractiveWidgets(const engine::Node* node, std::vector<TouchTarget>& targets) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(child);
            widget && widget->isInteractive()) {
            targets.push_back({widget->getName(), centreOf(*widget)});
        }
        addInteractiveWidgets(child, targets);
    }
}

} // namespace

// The monkey's run uses this text as part of the key for its live object baselines, so whatever
// changes a screen's object count belongs in it.
std::string runningScreenKind() {
    engine::Node* layer = runningLayer();
    if (!layer) {
        return engine::Director::getInstance().getRunningScene() ? "an empty scene" : "no scene";
    }
    const CGlobalData& data = CGlobalData::getSingleton();
    if (auto* battle = dynamic_cast<CGameLayer*>(layer)) {
        std::ostringstream kind;
        kind << "battle of level " << battle->levelId << " with plane " << data.selectedPlaneId;
        return kind.str();
    }
    if (dynamic_cast<SelectUILayer*>(layer)) {
        std::ostringstream kind;
        kind << "select screen with planes ";
        // One digit per plane: with planes 0 and 2 unlocked and levelUnlock at 1, the text reads
        // "planes 1010 and levels up to 2 unlocked".
        for (unsigned plane = 0; plane < 4; ++plane) {
            kind << (data.getUnlockPlaneByIndex(plane) ? '1' : '0');
        }
        kind << " and levels up to " << data.levelUnlock + 1 << " unlocked";
        return kind.str();
    }
    if (dynamic_cast<CMainUILayer*>(layer)) {
        return "title";
    }
    if (dynamic_cast<CLogoScene*>(layer)) {
        return "logo";
    }
    return className(*layer);
}

bool battleRuns() {
    return dynamic_cast<CGameLayer*>(runningLayer()) != nullptr;
}

bool selectScreenRuns() {
    return dynamic_cast<SelectUILayer*>(runningLayer()) != nullptr;
}

std::vector<TouchTarget> touchTargets() {
    std::vector<TouchTarget> targets;
    engine::Node* layer = runningLayer();
    if (engine::ui::WidgetLayer* ui = widgetLayerOf(layer)) {
        addInteractiveWidgets(ui, targets);
    }
    if (auto* battle = dynamic_cast<CGameLayer*>(layer); battle && battle->bombItem) {
        targets.push_back({"bomb button", centreOf(*battle->bombItem)});
    }
    return targets;
}

// Empty when the screen has no widget layer, no widget has that name, or the widget is not
// interactive at this moment.
std::optional<engine::Vec2> touchTarget(const std::string& widgetName) {
    engine::ui::WidgetLayer* ui = widgetLayerOf(runningLayer());
    engine::ui::Widget* widget = ui ? ui->getWidgetByName(widgetName) : nullptr;
    if (!widget || !widget->isInteractive()) {
        return std::nullopt;
    }
    return centreOf(*widget);
}

std::map<std::string, int> nodesByClass(const engine::Node* root) {
    std::map<std::string, int> counts;
    if (!root) {
        return counts;
    }
    ++counts[className(*root)];
    for (const engine::Node* child : root->getChildren()) {
        // Adds each child's subtree totals: two children of one class count as 2 under that name.
        for (const auto& [name, count] : nodesByClass(child)) {
            counts[name] += count;
        }
    }
    return counts;
}

} // namespace soak
