#include "platform/headless/SceneSummary.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <typeinfo>

namespace host {

namespace {

std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

BattleSummarySource& battleSource() {
    static BattleSummarySource source;
    return source;
}

} // namespace

void setBattleSummarySource(BattleSummarySource source) {
    battleSource() = std::move(source);
}

std::string battleSummaryFields(const BattleSummary& battle) {
    return "level=" + std::to_string(battle.level) + " state=" + std::to_string(battle.state) +
           " score=" + std::to_string(battle.score) + " kills=" + std::to_string(battle.kills) +
           " enemies=" + std::to_string(battle.enemies) + " coins=" +
           std::to_string(battle.coins) + " lives=" + std::to_string(battle.lives);
}

std::string runningLayerClassName() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        return "none";
    }
    if (scene->getChildren().empty()) {
        return "empty";
    }
    const engine::Node& layer = *scene->getChildren().front();
    return demangle(typeid(layer).name());
}

std::string runSummary(std::uint64_t frames) {
    return runSummary(frames, runningLayerClassName());
}

std::string runSummary(std::uint64_t frames, const std::string& layerClass) {
    std::string line = "frames=" + std::to_string(frames) + " scene=" + layerClass;
    if (const BattleSummarySource& source = battleSource()) {
        if (const std::optional<BattleSummary> battle = source()) {
            line += " " + battleSummaryFields(*battle);
        }
    }
    return line;
}

} // namespace host
