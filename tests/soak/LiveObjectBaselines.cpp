/*
 * Compares the number of live engine objects on a settled screen with the number first seen for
 * the same kind of screen and the same cache contents. The first check() of such a pair stores the
 * count together with the nodes by class, and later ones are measured against it. A mismatch
 * becomes a text that also compares the two node trees, which hints whether the surplus is on
 * screen or elsewhere. A stored baseline is not replaced afterwards.
 */
#include "tests/soak/LiveObjectBaselines.h"

#include "tests/soak/Screens.h"

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <sstream>

namespace soak {

namespace {

// The classes of which one tree has more or fewer nodes than the other.
std::string nodeDifferences(const std::map<std::string, int>& then,
                            const std::map<std::string, int>& now) {
    std::ostringstream text;
    std::map<std::string, int> difference;
    for (const auto& [name, count] : now) {
        // A class missing from one side starts at 0 here, so 3 now against 5 then ends as -2, and
        // 2 now against none as +2.
        difference[name] += count;
    }
    for (const auto& [name, count] : then) {
        difference[name] -= count;
    }
    for (const auto& [name, count] : difference) {
        if (count != 0) {
            text << " " << name << " " << (count > 0 ? "+" : "") << count << ";";
        }
    }
    const std::string found = text.str();
    return found.empty() ? " none, so the extra objects are outside the screen's tree" : found;
}

} // namespace

CacheContents CacheContents::now() {
    return {engine::TextureCache::getInstance().getTextureCount(),
            engine::SpriteFrameCache::getInstance().getFrameCount()};
}

std::string LiveObjectBaselines::check(const std::string& kind, const std::string& from,
                                       std::uint64_t step) {
    // Where no count is available 0 stands in; if that holds for the whole run, every comparison
    // is 0 against 0 and nothing is reported.
    const std::size_t live = engine::Ref::getLiveCount().value_or(0);
    const engine::Node* scene = engine::Director::getInstance().getRunningScene();
    // The same screen seen with 10 and later with 12 cached textures gets two separate baselines.
    const auto key = std::make_pair(kind, CacheContents::now());
    auto found = baselines.find(key);
    if (found == baselines.end()) {
        baselines.emplace(key, Baseline{live, step, from, nodesByClass(scene), 1});
        return {};
    }
    Baseline& baseline = found->second;
    ++baseline.visits;
    if (live == baseline.liveObjects) {
        return {};
    }
    std::ostringstream text;
    // Both counts are unsigned, so they become signed before the subtraction: 90 live against 100
    // must give -10, not a huge positive number.
    const long long extra =
        static_cast<long long>(live) - static_cast<long long>(baseline.liveObjects);
    text << "the " << kind << " reached at step " << step << " from the " << from << " settled on "
         << live << " live engine objects, " << (extra > 0 ? "+" : "") << extra
         << " against its baseline of " << baseline.liveObjects << " taken at step "
         << baseline.step << " (reached from the " << baseline.from
         << "); nodes on screen by class, now against then:"
         << nodeDifferences(baseline.nodes, nodesByClass(scene));
    return text.str();
}

std::string LiveObjectBaselines::summary() const {
    std::ostringstream text;
    for (const auto& [key, baseline] : baselines) {
        text << "  " << key.first << " (" << key.second.textures << " textures, "
             << key.second.frames << " frames cached): " << baseline.liveObjects
             << " live objects, settled on " << baseline.visits << " time(s)\n";
    }
    return text.str();
}

} // namespace soak
