#pragma once

#include "platform/autopilot/BattlePilot.h"
#include "platform/autopilot/GameScreens.h"

#include "platform/shell/GameInput.h"

#include <cstdint>
#include <map>
#include <string>

namespace autopilot {

// How far the autopilot goes.
enum class Mission {
    // The battle it meets first (straight from the command line, or the one the hangar
    // starts): over when that battle is won or lost.
    OneBattle,
    // Level after level to the statistics of the last one. A battle lost with no coins for a
    // resurrection goes back to the hangar and the level is flown again; the campaign is over
    // when a level is lost kTriesPerLevel times.
    Campaign,
};

// Plays the game as a player would, through the keys and touches a player has and nothing
// else: it reads what the game shows (player_view) to see the screen, and writes only input,
// down the one road of host::deliverInput. It waits out the logo, leads on from the title,
// buys in the hangar the dearest plane the coins reach and starts the highest level unlocked,
// flies the battles (BattlePilot), buys a resurrection when the panel offers one the coins
// pay for, and goes on from the statistics.
//
// Everything it decides follows from the game's state and its own counters, never from the
// time of day or a random number of its own: on the same seed it plays the same game, and a
// recording of what it delivered plays back the same.
class Autopilot final : public host::InputSource {
public:
    static constexpr int kTriesPerLevel = 3;

    explicit Autopilot(Mission mission);

    void beforeStep(std::uint64_t step) override;

    // The mission is over (or the autopilot found itself stuck); it delivers nothing more.
    bool isOver() const { return over; }
    int levelsCleared() const { return cleared; }
    int resurrectionsBought() const { return resurrections; }
    // "levels_cleared=1 resurrections=0": what a finished run prints beside its summary.
    std::string summaryFields() const;

    // A screen that holds this long without the autopilot getting anywhere ends the run: a
    // battle of ten minutes, any other screen for a minute.
    static constexpr std::uint64_t kLongestBattleSteps = 36'000;
    static constexpr std::uint64_t kLongestScreenSteps = 3'600;

private:
    void noticeScreen(const void* shown, std::uint64_t step);
    void onTitle(std::uint64_t step);
    void onHangar(const player_view::Hangar& hangar, std::uint64_t step);
    void onBattle(const player_view::Battle& battle, std::uint64_t step);
    void onStatistics(const player_view::Battle& battle, std::uint64_t step);
    void onResurrectionPanel(const player_view::Battle& battle, std::uint64_t step);
    void finish(const char* why);

    bool ready(std::uint64_t step) const { return step >= readyFrom; }
    void pauseFor(std::uint64_t step, std::uint64_t steps) { readyFrom = step + steps; }

    Mission mission;
    BattlePilot pilot;
    const void* screen = nullptr;
    std::uint64_t screenSince = 0;
    int lastBattleState = 0;
    // Menus are worked at a person's pace: nothing before this step.
    std::uint64_t readyFrom = 0;
    bool statisticsCounted = false;
    std::map<int, int> lossesByLevel;
    int cleared = 0;
    int resurrections = 0;
    bool over = false;
};

} // namespace autopilot
