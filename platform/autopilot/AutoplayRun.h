#pragma once

#include "platform/autopilot/Autopilot.h"

#include <memory>
#include <optional>
#include <string>

namespace host {
class HeadlessHost;
} // namespace host

namespace autopilot {

// The autopilot a run's flags ask for: none without --autoplay; the campaign with --campaign;
// otherwise one battle (the --battle level, or the one the hangar starts).
std::unique_ptr<Autopilot> autopilotFor(bool autoplay, bool campaign);

// Feeds `headless` from `pilot` and steps it until the pilot's mission is over, the director
// ends, or `frames` steps (when given) ran; the pilot is fed nothing after.
void flyHeadless(host::HeadlessHost& headless, Autopilot& pilot, std::optional<long> frames);

// " levels_cleared=N resurrections=N" for a run the autopilot played, appended to its summary
// line; empty without one.
std::string autopilotSummary(const Autopilot* pilot);

} // namespace autopilot
