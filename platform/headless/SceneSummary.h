#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace host {

// The class of the running scene's layer ("CMainUILayer"): every screen is a scene holding
// one layer. "none" without a running scene, "empty" for a scene without a layer.
std::string runningLayerClassName();

// Where a running battle stands, for the summary line.
struct BattleSummary {
    int level = 0;
    int state = 0;   // the battle's state machine
    int score = 0;
    int kills = 0;   // air enemies destroyed
    int enemies = 0; // air enemies sent in so far
    int coins = 0;   // whole gold coins
    int lives = 0;   // spare lives
};

// The host knows nothing of the game: the program hands it a source that reports the running
// battle, or nothing while no battle runs. An empty function removes the source.
using BattleSummarySource = std::function<std::optional<BattleSummary>()>;
void setBattleSummarySource(BattleSummarySource source);

// "level=2 state=3 score=1500 kills=12 enemies=30 coins=45 lives=0".
std::string battleSummaryFields(const BattleSummary& battle);

// The line a finished run prints: "frames=600 scene=CMainUILayer", naming the running layer
// or the one given; while a battle runs, its fields follow.
std::string runSummary(std::uint64_t frames);
std::string runSummary(std::uint64_t frames, const std::string& layerClass);

} // namespace host
