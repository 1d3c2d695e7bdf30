#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <optional>
#include <string>
#include <vector>

// What a player sees of the game, as plain values: which screen is up and where its buttons
// are, the battle's state and its sky, the hangar's pages and the player's progress. Whoever
// plays the game from outside through the keys and touches (the autopilot) reads the game
// through this and nothing else; reading it changes nothing.
namespace player_view {

enum class Screen {
    None,   // no scene yet, or one without a layer
    Logo,   // the logo pictures: nothing to do but wait
    Title,  // the title: any key leads on
    Hangar, // the select screens: the hangar, the level panel and their pop-ups
    Battle,
    Other,
};

Screen runningScreen();
// Tells one screen from the next (a new battle is a new screen); null when none runs.
const void* runningScreenId();

// The centre of the running screen's widget `name`, in design coordinates, while it is shown
// and takes touches; nothing otherwise.
std::optional<engine::Vec2> touchSpot(const std::string& name);

// The battle's states the panels and the flight go through.
inline constexpr int kBattleLevel = 2;
inline constexpr int kBattleBoss = 3;
inline constexpr int kBattleStatistics = 8;
inline constexpr int kBattleStopped = 9;
inline constexpr int kBattleResurrectionPanel = 10;

struct Battle {
    int state = 0;
    int level = 0; // 1-based
    // The craft flies under the player's hand (not coming in, lost or landing).
    bool craftUnderControl = false;
    // A stored bomb, or a full gauge.
    bool bombReady = false;
    // What the next resurrection costs.
    int resurrectionPrice = 0;
};
std::optional<Battle> runningBattle();

// The battle's sky in the battle layer's coordinates (y up).
struct Sky {
    // The arrows move the craft this far in one step.
    float stepX = 0.0f;
    float stepY = 0.0f;
    std::optional<engine::Rect> craft;
    engine::Size craftPicture;
    engine::Size screen;
    struct Shot {
        const void* id = nullptr; // the same shot has the same id from step to step
        engine::Rect box;
        engine::Vec2 ownVelocity; // its own heading times its speed, per second
    };
    struct Enemy {
        const void* id = nullptr;
        engine::Rect box;
        bool rams = false;     // flying or attacking: its body hurts the craft
        bool hittable = false; // the craft's shots can hit it now
    };
    // Enemy shots in flight, the air enemies, the items to pick up, a boss that can be hit.
    std::vector<Shot> shots;
    std::vector<Enemy> enemies;
    std::vector<engine::Vec2> items;
    std::optional<engine::Rect> boss;
};
// Empty when no battle runs.
std::optional<Sky> runningSky();

// The select screens' pages: the plane and the level shown (0-based).
struct Hangar {
    int planeIndex = 0;
    int levelIndex = 0;
};
std::optional<Hangar> runningHangar();

// The player's progress as the hangar shows it.
struct Progress {
    float coins = 0.0f;
    int levelUnlock = 0; // the highest level unlocked, 0-based
    int levelCount = 0;
    int selectedPlane = 0;
    std::vector<int> planePrices;
    std::vector<bool> planeOwned;
};
Progress progress();

} // namespace player_view
