#pragma once

#include "platform/shell/GameInput.h"

#include <cstdint>

namespace autopilot {
class Autopilot;
} // namespace autopilot

namespace host {

class DesktopHost;

// The autopilot at the window's controls: it feeds the window until its mission is over, then
// gives the keys, the pointer and the gamepads back to whoever sits there; the window stays
// on the last screen until it is closed.
class AutopilotHandOver final : public InputSource {
public:
    AutopilotHandOver(DesktopHost& desktop, autopilot::Autopilot& pilot);
    void beforeStep(std::uint64_t step) override;

private:
    DesktopHost& desktop;
    autopilot::Autopilot& pilot;
};

} // namespace host
