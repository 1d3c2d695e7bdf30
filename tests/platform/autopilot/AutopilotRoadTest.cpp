// The autopilot changes the game only through the one road of input: what it delivered,
// played back into the same battle with no autopilot, makes the same battle.

#include "tests/platform/autopilot/AutopilotFixture.h"

#include "platform/shell/GameInput.h"

#include "Classes/objects/Player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using host::InputEvent;

// Some 40 s of level 2: waves, shots to dodge, items to fetch.
constexpr int kSteps = 2400;

// One recorded input event with the host's frame count at the step that delivered it, which is the
// key playback matches on.
struct Delivered {
    std::uint64_t step = 0;
    InputEvent event;
};

// Where the battle stands: what any write of the autopilot's own would have changed.
struct BattleState {
    engine::Vec2 craft;
    int craftHealth = 0;
    int battleState = 0;
    int score = 0;
    int kills = 0;
    int enemies = 0;
    float coins = 0.0f;
    std::size_t airEnemies = 0;
    // Compares member by member with no tolerance for the coins, so a playback that merely comes
    // close does not pass.
    bool operator==(const BattleState&) const = default;
};

// With no battle on screen the state is -1 and the craft's fields keep their defaults. Score,
// kills, enemies and coins come from the CGlobalData singleton, so each run takes its snapshot
// before the next environment is booted.
BattleState battleNow() {
    const CGameLayer* battle = battleLayer();
    const CGlobalData& data = CGlobalData::getSingleton();
    BattleState state;
    if (battle && battle->getPlayer()) {
        state.craft = battle->getPlayer()->getPosition();
        state.craftHealth = battle->getPlayer()->stats.health;
    }
    state.battleState = battle ? battle->battleState : -1;
    state.score = data.score;
    state.kills = data.killNum;
    state.enemies = data.enemyNum;
    state.coins = data.goldCoins;
    state.airEnemies = battle ? battle->getAirEnemyArray().size() : 0;
    return state;
}

// Plays back recorded events at the steps they were delivered at.
class Playback final : public host::InputSource {
public:
    explicit Playback(const std::vector<Delivered>& road) : road(road) {}
    void beforeStep(std::uint64_t step) override {
        // Several events can share a step, hence a loop. The cursor moves on an exact match alone,
        // so the road must be in ascending step order and each recorded step must be visited. With
        // events at steps 5, 5 and 9, step 5 delivers two, steps 6 to 8 none and step 9 the last.
        while (next < road.size() && road[next].step == step) {
            host::deliverInput(road[next++].event);
        }
    }

private:
    // Held by reference: the recorded vector must outlive the playback and stay unchanged while it
    // runs.
    const std::vector<Delivered>& road;
    std::size_t next = 0;
};

TEST(AutopilotRoadTest, WhatTheAutopilotDeliveredPlaysBackIntoTheSameBattle) {
    std::vector<Delivered> road;
    BattleState flown;
    {
        test_support::TestEnvironment game;
        ASSERT_TRUE(game.boot({.battleLevel = 2, .plane = 1}));
        autopilot::Autopilot pilot(autopilot::Mission::OneBattle);
        std::uint64_t stepNow = 0;
        // The watcher writes to locals by reference, and stepNow dies with this block, so the
        // watcher is removed before the block ends.
        host::watchInput([&](const InputEvent& event) { road.push_back({stepNow, event}); });
        game.host().feedFrom(&pilot);
        for (int i = 0; i < kSteps; ++i) {
            // Read before the step runs, because events delivered during the step are stamped with
            // this number.
            stepNow = game.host().getFramesRun();
            game.step();
        }
        game.host().feedFrom(nullptr);
        host::watchInput(nullptr);
        flown = battleNow();
    }
    BattleState parked;
    {
        // The control run has the same boot and length but no input. If it ended like the flown
        // one, a matching playback would prove nothing.
        test_support::TestEnvironment game;
        ASSERT_TRUE(game.boot({.battleLevel = 2, .plane = 1}));
        game.runFrames(kSteps);
        parked = battleNow();
    }
    BattleState playedBack;
    {
        test_support::TestEnvironment game;
        ASSERT_TRUE(game.boot({.battleLevel = 2, .plane = 1}));
        Playback playback(road);
        game.host().feedFrom(&playback);
        game.runFrames(kSteps);
        game.host().feedFrom(nullptr);
        playedBack = battleNow();
    }

    int arrows = 0;
    for (const Delivered& delivered : road) {
        const InputEvent::Kind kind = delivered.event.kind;
        EXPECT_TRUE(kind == InputEvent::Kind::ArrowPressed ||
                    kind == InputEvent::Kind::ArrowReleased || kind == InputEvent::Kind::Enter)
            << "in a battle the autopilot has the arrows and the bomb's key, no more";
        arrows += kind == InputEvent::Kind::ArrowPressed ? 1 : 0;
    }
    // Rules out a nearly empty road.
    EXPECT_GT(arrows, 20) << "the autopilot flew";
    EXPECT_FALSE(flown == parked) << "flying made another battle than parking";
    EXPECT_EQ(playedBack, flown) << "craft " << playedBack.craft.x << "," << playedBack.craft.y
                                 << " against " << flown.craft.x << "," << flown.craft.y
                                 << "; score " << playedBack.score << " against " << flown.score;
}

} // namespace
