#pragma once

#include "Classes/app/StateDigest.h"

#include "engine/director/Application.h"

#include <memory>
#include <optional>
#include <string>

class PeakFight;

// The game's application shell: sets the engine up at launch, pauses the game when the app
// goes to the background and resumes it when the app comes back.
class AppDelegate : public engine::Application {
public:
    // How this run starts: with the logo, or (for testing) straight in a battle.
    struct LaunchOptions {
        // The battle of this level (1..5) instead of the logo.
        std::optional<int> battleLevel;
        // With a battle: the plane flown (1..4) instead of the saved choice.
        std::optional<int> plane;
        // Boss 3's heaviest moment, held (PeakFight), instead of the logo: for measuring.
        bool peakFight = false;
    };

    AppDelegate();
    explicit AppDelegate(LaunchOptions options);
    // Saves what is still pending and shuts the sound system down.
    ~AppDelegate() override;

    // Design area 1280 x 720 stretched over the whole screen, 60 frames a second, logo first.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // While a battle runs: its level, state, score, kills, enemies, coins and lives.
    std::string summaryFields() const override;
    // Where the game stands now, for replays and the summary line's digest.
    static StateDigest stateDigest();

private:
    // Goes straight into the battle of the launch options, with the pictures the menus would
    // have loaded. The selection holds for this run only: nothing is saved.
    void startBattle();

    LaunchOptions options;
    std::unique_ptr<PeakFight> peakFight;
};
