#pragma once

#include <optional>
#include <string>

// Where a running battle stands, for the line a finished run prints.
struct BattleSummary {
    int level = 0;
    int state = 0; // the battle's state machine
    int score = 0;
    int kills = 0;       // air enemies destroyed
    int enemies = 0;     // air enemies sent in so far
    int coins = 0;       // whole gold coins
    int lives = 0;       // spare lives
    int stars = 0;       // earned at the statistics; 0 before they show
    bool record = false; // the statistics found a new best score
};

// The battle on stage, or nothing while no battle runs.
std::optional<BattleSummary> runningBattleSummary();

// "level=2 state=3 score=1500 kills=12 enemies=30 coins=45 lives=0 stars=0 record=0".
std::string battleSummaryFields(const BattleSummary& battle);
