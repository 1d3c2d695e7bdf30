/*
 * Walks two cursors forward through a replay's inputs and checks, so asking for the same step
 * again finds nothing left to do. At each step the checks due are compared first and the inputs
 * delivered after. The first difference fills `diverged`, which turns later comparisons and
 * deliveries into no-ops. finish takes the same path for the last step before it compares the end
 * state.
 */
#include "platform/shell/ReplayPlayer.h"

#include <utility>

namespace host {

ReplayPlayer::ReplayPlayer(const Replay& played, StateDigester digester,
                           std::function<void(const InputEvent&)> delivering)
    : replay(played), digest(std::move(digester)), deliver(std::move(delivering)) {}

void ReplayPlayer::compare(std::uint64_t step, const StateCheck& recorded, const StateCheck& now) {
    if (diverged || recorded == now) {
        return;
    }
    // Set before the callback runs, so a callback that comes back into the player finds it already
    // stopped.
    diverged = Divergence{step, describeDifference(recorded, now)};
    if (onDiverged) {
        onDiverged();
    }
}

void ReplayPlayer::deliverUpTo(std::uint64_t step) {
    while (!diverged && nextInput < replay.inputs.size() && replay.inputs[nextInput].step <= step) {
        // Counted first: an input that stops the run (the back key's way out) must not be
        // delivered again.
        const InputEvent& event = replay.inputs[nextInput++].event;
        deliver(event);
    }
}

void ReplayPlayer::beforeStep(std::uint64_t step) {
    if (diverged) {
        return;
    }
    // A check is the state right after its step ran, before that step's inputs.
    while (nextCheck < replay.checks.size() && replay.checks[nextCheck].step <= step) {
        const ReplayCheck& check = replay.checks[nextCheck++];
        // A check for a step already passed is dropped, since the state it describes is gone: with
        // a check at 60 and a first call for 61, nothing is compared.
        if (check.step == step) {
            compare(step, check.state, digest());
        }
    }
    deliverUpTo(step);
}

StateCheck ReplayPlayer::finish(std::uint64_t stepsRun) {
    if (!diverged && stepsRun == replay.endStep) {
        beforeStep(stepsRun);
    }
    // Taken after the last step's inputs, as the recorder's end state is.
    StateCheck now = digest();
    if (!diverged && stepsRun != replay.endStep) {
        diverged = Divergence{stepsRun, describeDifference(replay.end, now), true};
        if (onDiverged) {
            onDiverged();
        }
    }
    // Does nothing when the run stopped elsewhere, because `diverged` is already set.
    compare(stepsRun, replay.end, now);
    return now;
}

std::string ReplayPlayer::divergenceLine() const {
    if (!diverged) {
        return {};
    }
    if (diverged->stoppedElsewhere) {
        return "the replay went another way: the game stopped after " +
               std::to_string(diverged->step) + " steps, the recording after " +
               std::to_string(replay.endStep) +
               (diverged->groups.empty() ? std::string() : "; they differ in " + diverged->groups);
    }
    return "the replay went another way at step " + std::to_string(diverged->step) +
           ": the game's state differs from the recording's in " + diverged->groups;
}

} // namespace host
