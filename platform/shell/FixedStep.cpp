#include "platform/shell/FixedStep.h"

namespace host {

int FixedStep::advance(double realSeconds) {
    if (realSeconds > 0.0) {
        owed += realSeconds;
    }
    // A hair of slack so a 60 Hz display whose frames measure 16.6666 ms still steps every frame.
    constexpr double kSlack = 1e-6;
    int steps = 0;
    while (owed + kSlack >= kStepSeconds && steps < kMaxStepsPerFrame) {
        owed -= kStepSeconds;
        ++steps;
    }
    if (owed < 0.0) {
        owed = 0.0;
    }
    if (steps == kMaxStepsPerFrame && owed >= kStepSeconds) {
        // Whole steps beyond the cap are dropped; the part of a step already owed is kept.
        owed -= static_cast<int>(owed / kStepSeconds) * kStepSeconds;
    }
    return steps;
}

} // namespace host
