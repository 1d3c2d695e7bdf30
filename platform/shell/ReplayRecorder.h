#pragma once

#include "platform/shell/ReplayFile.h"
#include "platform/shell/StateCheck.h"

#include <cstdint>

namespace host {

// Records a run as it happens: every input that takes the one road into the game
// (deliverInput), after the count of steps run before it, and every kReplayCheckEvery steps
// the game's state. The host reports each step it ran (afterStep); the run's owner ends the
// recording (finish) when the run stops, before the scene is torn down. While it lives it is
// the road's one watcher.
class ReplayRecorder {
public:
    // `start` holds the build, the clock start, the random state, the flags and the save;
    // its inputs, checks and end are the recorder's to fill.
    ReplayRecorder(Replay start, StateDigester digest);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The host ran a step; `stepsRun` counts it.
    void afterStep(std::uint64_t stepsRun);

    // The end line from the steps run and the state now; inputs after it are not taken.
    // Returns the whole replay; a second call gives the same one.
    const Replay& finish();

    std::uint64_t getStepsRun() const { return stepsRun; }

private:
    Replay replay;
    StateDigester digest;
    std::uint64_t stepsRun = 0;
    bool finished = false;
};

} // namespace host
