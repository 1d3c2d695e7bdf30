/*
 * Builds a replay in memory by stamping each watched input with the count of steps run so far, so
 * one arriving between the fifth and sixth step is kept under 5.
 */
#include "platform/shell/ReplayRecorder.h"

#include "platform/shell/GameInput.h"

#include <utility>

namespace host {

ReplayRecorder::ReplayRecorder(Replay start, StateDigester digester)
    : replay(std::move(start)), digest(std::move(digester)) {
    replay.inputs.clear();
    replay.checks.clear();
    watchInput([this](const InputEvent& event) {
        if (!finished) {
            replay.inputs.push_back({stepsRun, event});
        }
    });
}

ReplayRecorder::~ReplayRecorder() {
    // The watcher holds `this`, so it has to go before the members do.
    watchInput(nullptr);
}

void ReplayRecorder::afterStep(std::uint64_t steps) {
    if (finished) {
        return;
    }
    stepsRun = steps;
    if (stepsRun % kReplayCheckEvery == 0) {
        replay.checks.push_back({stepsRun, digest()});
    }
}

const Replay& ReplayRecorder::finish() {
    if (!finished) {
        finished = true;
        replay.endStep = stepsRun;
        replay.end = digest();
    }
    return replay;
}

} // namespace host
