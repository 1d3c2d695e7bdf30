#pragma once

#include "platform/desktop/FramePacer.h"

namespace host {

// Carries out a FramePacer's wait on the real clock: the coarse part in the system's sleep,
// the final part watched on the clock (it is a fraction of a millisecond, so the processor
// yields through it rather than sleeping past the deadline). Tells the pacer how late the
// coarse sleep woke. Returns the seconds it waited.
double waitPrecisely(FramePacer& pacer, const FramePacer::Wait& wait);

} // namespace host
