/*
 * Waits in two stages, a system sleep and then a yielding loop, with both deadlines fixed from one
 * start time, so a late wake-up shortens the loop instead of adding to the whole wait.
 */
#include "platform/desktop/PreciseSleep.h"

#include <chrono>
#include <thread>

namespace host {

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
        // Waking 0.3 ms after coarseEnd records 0.0003; a wait without a coarse part records
        // nothing.
        pacer.recordOversleep(Seconds(Clock::now() - coarseEnd).count());
    }
    while (Clock::now() < end) {
        std::this_thread::yield();
    }
    return Seconds(Clock::now() - start).count();
}

} // namespace host
