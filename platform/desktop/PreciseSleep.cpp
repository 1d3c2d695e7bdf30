#include "platform/desktop/PreciseSleep.h"

#include <chrono>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace host {

namespace {

// The end of the final wait that is yielded through rather than slept: less than a sharpened
// sleep oversleeps, so mostly none at all.
constexpr std::chrono::duration<double> kYieldedSeconds(0.00002);

} // namespace

double waitPrecisely(FramePacer& pacer, const FramePacer::Wait& wait) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    const Clock::time_point start = Clock::now();
    const auto coarseEnd = start + std::chrono::duration_cast<Clock::duration>(
                                       Seconds(wait.coarseSeconds));
    const auto end = coarseEnd + std::chrono::duration_cast<Clock::duration>(
                                     Seconds(wait.finalSeconds));
    if (wait.coarseSeconds > 0.0) {
        std::this_thread::sleep_until(coarseEnd);
        pacer.recordOversleep(Seconds(Clock::now() - coarseEnd).count());
    }
    const auto sleepUntil = end - std::chrono::duration_cast<Clock::duration>(kYieldedSeconds);
    while (Clock::now() < sleepUntil) {
        std::this_thread::sleep_until(sleepUntil);
    }
    while (Clock::now() < end) {
        std::this_thread::yield();
    }
    return Seconds(Clock::now() - start).count();
}

void sharpenThisThreadsSleeps() {
#if defined(__linux__)
    // One nanosecond, the least the system takes (0 would mean "back to the default").
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

} // namespace host
