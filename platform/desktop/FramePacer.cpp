#include "platform/desktop/FramePacer.h"

#include <algorithm>

namespace host {

FramePacer::FramePacer(bool vsyncOffered) : beat(vsyncOffered ? Beat::Learning : Beat::Sleep) {}

void FramePacer::recordPresentedFrame(double intervalSeconds, double sleptSeconds) {
    if (beat != Beat::Learning) {
        return;
    }
    ++framesSeen;
    if (framesSeen <= kFramesToSkip) {
        return;
    }
    intervalTotal += std::max(0.0, intervalSeconds);
    sleptTotal += std::clamp(sleptSeconds, 0.0, std::max(0.0, intervalSeconds));
    if (framesSeen < kFramesToSkip + kFramesToLearn) {
        return;
    }
    // With a working vsync at 60 Hz or below each present returns when the next step is
    // already due, so the loop has nothing left to sleep; a present that returns at once leaves
    // the whole rest of the frame to the sleep.
    const bool displayWaits = intervalTotal > 0.0 && sleptTotal < kMostSleepWithVsync * intervalTotal;
    beat = displayWaits ? Beat::Display : Beat::Sleep;
}

FramePacer::Wait FramePacer::planWait(double untilDue) const {
    if (!(untilDue > 0.0)) {
        return {};
    }
    if (beat == Beat::Display) {
        // The next present waits for the screen anyway: being a little late costs nothing.
        return {untilDue, 0.0};
    }
    const double finalPart = std::min(margin, untilDue);
    return {untilDue - finalPart, finalPart};
}

void FramePacer::recordOversleep(double lateSeconds) {
    // Rises at once to a late wake-up (the next frame must not be late too), falls slowly
    // back, so one quick wake-up does not undo what many slow ones taught.
    const double wanted = std::clamp(lateSeconds * 1.5, kLeastMargin, kMostMargin);
    margin = wanted > margin ? wanted : margin + (wanted - margin) / 16.0;
}

} // namespace host
