#pragma once

#include "platform/shell/InputEvent.h"

#include <cstdint>
#include <functional>

namespace host {

// The one road every input takes into the game, on every host: the player's keys and fingers,
// the autopilot's and a replay's. Whoever watches the road (the replay recorder) sees each
// event as it is delivered, so a recording holds exactly what the game was given.
void deliverInput(const InputEvent& event);

// Called with every delivered event after the game has it; empty: nobody watches.
using InputWatcher = std::function<void(const InputEvent&)>;
void watchInput(InputWatcher watcher);

// What feeds a host input of its own before each game step: the autopilot, a replay. `step` is
// the number of steps that ran before the one about to run; the source delivers this step's
// events through deliverInput.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void beforeStep(std::uint64_t step) = 0;
};

} // namespace host
