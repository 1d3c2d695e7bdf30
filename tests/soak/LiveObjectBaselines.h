#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace engine {
class Node;
} // namespace engine

namespace soak {

// What the engine's caches hold: pictures and sprite frames stay there across screens, so a
// screen built while they hold more is made of more live objects without anything leaking.
struct CacheContents {
    std::size_t textures = 0;
    std::size_t frames = 0;
    auto operator<=>(const CacheContents&) const = default;

    static CacheContents now();
};

// The number of engine objects alive once a screen has settled, kept per kind of screen (and
// per cache contents). The first count of a kind is its baseline; every later screen of that
// kind must settle on the same number, or something of an earlier screen lives on.
class LiveObjectBaselines {
public:
    // Checks the screen now running, reached at `step` from a screen of kind `from`. Returns
    // an empty text when its count matches its baseline (or becomes the baseline), else what
    // differs.
    std::string check(const std::string& kind, const std::string& from, std::uint64_t step);

    // One line per kind: its baseline and how often a screen of it settled on it.
    std::string summary() const;

private:
    struct Baseline {
        std::size_t liveObjects = 0;
        std::uint64_t step = 0;
        std::string from;
        std::map<std::string, int> nodes;
        int visits = 0;
    };
    std::map<std::pair<std::string, CacheContents>, Baseline> baselines;
};

} // namespace soak
