#pragma once

#include "platform/shell/GameStep.h"

namespace host {

// Turns real time into whole game steps of 1/60 s. Each drawn frame asks how many steps are
// due; at most four run, and the time owed beyond them is dropped, so a stall (a dragged
// window, a slow disk) never makes the game race to catch up.
class FixedStep {
public:
    static constexpr double kStepSeconds = kGameStepSeconds;
    static constexpr int kMaxStepsPerFrame = 4;

    // Adds `realSeconds` of elapsed time; returns the steps to run now (0 to 4).
    int advance(double realSeconds);
    // Forgets the time owed (after the game was in the background).
    void reset() { owed = 0.0; }
    double getOwedSeconds() const { return owed; }

private:
    double owed = 0.0;
};

} // namespace host
