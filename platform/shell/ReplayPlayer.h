#pragma once

#include "platform/shell/GameInput.h"
#include "platform/shell/ReplayFile.h"
#include "platform/shell/StateCheck.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace host {

// Plays a replay's inputs back into the game, each before the step it was delivered before,
// and compares the game's state with each check on the way. The first difference is kept and
// stops the playing: no input is delivered after it, and the owner hears of it once
// (whenDiverged) so it can stop the run there.
//
// The host may ask for the same step more than once (while the game is in the background no
// step runs): each input is delivered once and each check compared once.
class ReplayPlayer : public InputSource {
public:
    struct Divergence {
        std::uint64_t step = 0;
        std::string groups; // which groups differ (describeDifference)
        // The game stopped before the recording's end (or did not stop at it) at `step`.
        bool stoppedElsewhere = false;
    };

    // `deliver` hands an input to the game as the host does (a lost surface is one the host
    // simulates first); the replay must outlive the player.
    ReplayPlayer(const Replay& replay, StateDigester digest,
                 std::function<void(const InputEvent&)> deliver);

    // Called once, at the first difference.
    void whenDiverged(std::function<void()> stop) { onDiverged = std::move(stop); }

    void beforeStep(std::uint64_t step) override;

    // The run stopped after `stepsRun` steps: the inputs of the last step go in, then the
    // state is compared with the end line. Returns the state the game ended in.
    StateCheck finish(std::uint64_t stepsRun);

    const std::optional<Divergence>& divergence() const { return diverged; }
    // The one line that says where the replay went another way; empty while it has not.
    std::string divergenceLine() const;

private:
    void compare(std::uint64_t step, const StateCheck& recorded, const StateCheck& now);
    void deliverUpTo(std::uint64_t step);

    const Replay& replay;
    StateDigester digest;
    std::function<void(const InputEvent&)> deliver;
    std::function<void()> onDiverged;
    std::size_t nextInput = 0;
    std::size_t nextCheck = 0;
    std::optional<Divergence> diverged;
};

} // namespace host
