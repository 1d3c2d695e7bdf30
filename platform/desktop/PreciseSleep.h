#pragma once

#include "platform/desktop/FramePacer.h"

namespace host {

// Carries out a FramePacer's wait on the real clock: the coarse part in the system's sleep,
// the final part watched on the clock. Watching is sleeping again, to just short of the
// deadline, and yielding through the last few microseconds: a thread whose sleeps were
// sharpened (sharpenThisThreadsSleeps) wakes within some tens of microseconds of its deadline,
// and yielding through the whole final part instead kept the processor busy for up to two
// milliseconds a step (half the title's processor time, more on a busy machine, where each
// yield hands the processor on and waits to get it back like a sleep would). Tells the pacer
// how late the coarse sleep woke. Returns the seconds it waited.
double waitPrecisely(FramePacer& pacer, const FramePacer::Wait& wait);

// Lets the calling thread's sleeps end as close to their deadline as the system can wake it.
// By default Linux may wake a sleeper up to 50 microseconds late to gather wake-ups. Does
// nothing where the system has no such setting.
void sharpenThisThreadsSleeps();

} // namespace host
