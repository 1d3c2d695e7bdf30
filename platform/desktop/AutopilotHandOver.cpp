/*
 * Registers itself with the window when built, lets the pilot act before each step, and takes
 * itself off once the pilot is over.
 */
#include "platform/desktop/AutopilotHandOver.h"

#include "platform/autopilot/Autopilot.h"
#include "platform/desktop/DesktopHost.h"

#include "engine/base/Log.h"

namespace host {

AutopilotHandOver::AutopilotHandOver(DesktopHost& desktop, autopilot::Autopilot& pilot)
    : desktop(desktop), pilot(pilot) {
    desktop.feedFrom(this);
}

void AutopilotHandOver::beforeStep(std::uint64_t step) {
    pilot.beforeStep(step);
    // Asked after the pilot's own turn, so control passes in the step that ends it.
    if (pilot.isOver()) {
        engine::logInfo("cirrus: the autopilot is done (%s); the controls are yours",
                        pilot.summaryFields().c_str());
        desktop.feedFrom(nullptr);
    }
}

} // namespace host
