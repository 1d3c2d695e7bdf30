#include "tests/soak/SoakRun.h"

#include "tests/soak/CrashNote.h"
#include "tests/soak/LiveObjectBaselines.h"
#include "tests/soak/Monkey.h"
#include "tests/soak/Screens.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/screens/MainUIScene.h"

#include "tests/support/TestEnvironment.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"

#include <cstdio>
#include <optional>
#include <sstream>

namespace soak {

namespace {

// Log lines that mean a fault whatever the screen: a widget the code needed and did not
// find (the real layouts have every one), an object released once too often.
constexpr const char* kFaultLines[] = {"Assert failed", "released more often than retained"};

std::string at(const SoakSettings& settings, std::uint64_t step) {
    std::ostringstream text;
    text << "seed " << settings.seed << ", step " << step << ": ";
    return text.str();
}

// The first log line that tells of a fault, or empty.
std::string faultInLog(const engine::LogCapture& log) {
    for (const std::string& line : log.lines()) {
        for (const char* fault : kFaultLines) {
            if (line.find(fault) != std::string::npos) {
                return line;
            }
        }
    }
    return {};
}

class Run {
public:
    Run(const SoakSettings& settings, SoakResult& result)
        : settings(settings), result(result), note(settings.seed) {
        // Each seed starts at its own time of day, so the title screen seeds the game's
        // random stream (waves, drops) differently too.
        engine::Clock::reset({test_support::TestEnvironment::kStartTime.seconds +
                                  static_cast<std::int64_t>(settings.seed % 1'000'000),
                              0});
        game.boot();
    }

    void play() {
        while (result.faults.empty() && result.steps < settings.maxSteps &&
               (settings.battles == 0 || result.battles < settings.battles)) {
            const std::string input = monkey.act();
            if (settings.trace) {
                std::printf("soak %llu step %llu: %s\n",
                            static_cast<unsigned long long>(settings.seed),
                            static_cast<unsigned long long>(result.steps), input.c_str());
            }
            checkLog("after the input \"" + input + "\"");
            observe();
            for (int i = monkey.stepsUntilNextInput(); i > 0 && result.faults.empty(); --i) {
                step();
            }
        }
        result.baselines = baselines.summary();
    }

private:
    void step() {
        ++result.steps;
        note.atStep(result.steps);
        game.step();
        engine::Director& director = engine::Director::getInstance();
        if (director.hasEnded()) {
            // An exit button: the game starts again (the caches stay, as they would not in a
            // new process, which only makes the baselines stricter).
            ++result.restarts;
            director.reset();
            game.runScene(CMainUIScene::scene());
            shownKind = "game that ended";
            shown = nullptr;
        }
        if (game.runningScene() != shown) {
            settled();
        }
        checkLog("while stepping");
        observe();
    }

    // Counts the panels and screens the battle state enters.
    void observe() {
        if (monkey.inBackground() != away) {
            away = monkey.inBackground();
            result.backgroundTrips += away ? 1 : 0;
        }
        const CGameLayer* battle = battleLayer();
        const int state = battle ? battle->battleState : 0;
        if (state == battleState) {
            return;
        }
        switch (state) {
        case kStopped:
            ++result.stopPanels;
            break;
        case kResurrectionPanel:
            ++result.resurrectionPanels;
            break;
        case kStatistics:
            ++result.statistics;
            break;
        default:
            // Bought back into the battle: the panel closed and the battle flies on.
            result.resurrections += battleState == kResurrectionPanel && state != 0 ? 1 : 0;
            break;
        }
        battleState = state;
    }

    // The step that switched the screen has torn the old one down and run the new one for a
    // frame, and the pool is drained: nothing of the old screen may be left.
    void settled() {
        shown = game.runningScene();
        const std::string kind = runningScreenKind();
        ++result.screenSwitches;
        if (battleRuns()) {
            ++result.battles;
        }
        if (std::string fault = baselines.check(kind, shownKind, result.steps); !fault.empty()) {
            result.faults.push_back(at(settings, result.steps) + fault);
        }
        if (settings.trace) {
            std::printf("soak %llu step %llu: the %s settled\n",
                        static_cast<unsigned long long>(settings.seed),
                        static_cast<unsigned long long>(result.steps), kind.c_str());
        }
        shownKind = kind;
        monkey.screenChanged();
        battleState = 0;
        observe();
        // A long run keeps no record it does not read.
        game.audio().clearCalls();
    }

    void checkLog(const std::string& when) {
        if (std::string line = faultInLog(game.log()); !line.empty()) {
            result.faults.push_back(at(settings, result.steps) + "on the " + shownKind + " " +
                                    when + " the log says: " + line);
        }
        game.log().clear();
    }

    const SoakSettings& settings;
    SoakResult& result;
    CrashNote note;
    test_support::TestEnvironment game;
    Monkey monkey{settings.seed, game};
    LiveObjectBaselines baselines;
    // The screen last seen settled; only compared, never followed.
    const engine::Scene* shown = nullptr;
    std::string shownKind = "launch";
    // The battle state last seen (0 while no battle runs), and whether the app was away.
    int battleState = 0;
    bool away = false;
    static constexpr int kStatistics = 8;
    static constexpr int kStopped = 9;
    static constexpr int kResurrectionPanel = 10;
};

} // namespace

SoakResult runSoak(const SoakSettings& settings) {
    SoakResult result;
    result.liveBefore = engine::Ref::getLiveCount().value_or(0);
    {
        Run run(settings, result);
        run.play();
    }
    result.liveAfter = engine::Ref::getLiveCount().value_or(0);
    return result;
}

} // namespace soak
