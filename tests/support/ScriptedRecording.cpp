#include "tests/support/ScriptedRecording.h"

#include "platform/shell/ReplayRecorder.h"

#include "engine/base/LibraryRandom.h"

namespace test_support {

host::StateCheck gameStateCheck() {
    const StateDigest digest = AppDelegate::stateDigest();
    host::StateCheck check{digest.digest, {}};
    for (const StateDigest::Group& group : digest.groups) {
        check.groups.push_back({group.name, group.count, group.digest});
    }
    return check;
}

host::Replay recordScriptedRun(const ScriptedRun& run, const std::string& build) {
    TestEnvironment game;
    host::Replay start;
    start.build = build;
    start.clockStart = TestEnvironment::kStartTime;
    start.randomState = engine::libraryRandomState();
    start.flags = {run.launch.battleLevel, run.launch.plane, run.launch.peakFight};
    // The environment's data folder starts empty: no save.
    host::ReplayRecorder recorder(start, gameStateCheck);
    game.host().watchSteps([&recorder](std::uint64_t steps) { recorder.afterStep(steps); });
    game.boot(run.launch);
    // The script hears each step once; one that leaves the game in the background runs no
    // more steps, and the run ends there.
    std::uint64_t scripted = run.steps;
    while (game.host().getFramesRun() < run.steps) {
        const std::uint64_t step = game.host().getFramesRun();
        if (run.beforeStep && step != scripted) {
            scripted = step;
            run.beforeStep(game, step);
        }
        if (!game.step()) {
            break;
        }
    }
    host::Replay recorded = recorder.finish();
    game.host().watchSteps(nullptr);
    return recorded;
}

} // namespace test_support
