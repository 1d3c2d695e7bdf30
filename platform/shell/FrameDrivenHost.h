#pragma once

#include "platform/shell/FixedStep.h"

#include <cstdint>
#include <optional>

namespace host {

class InputSource;

// Steps the game from a display's frame callback (the browser's animation frame, Android's
// vsync callback): handed each frame's time stamp, it runs as many fixed 1/60 s steps as real
// time asks for, at most four (the rest is dropped, as in the desktop loop), and draws only the
// last of them, so the game runs at the same speed on a 30 Hz screen as on a 120 Hz one. The
// host owns nothing of the engine: the director, its renderer and the application are set up
// by whoever calls it.
class FrameDrivenHost {
public:
    // What one display frame did.
    struct Frame {
        int steps = 0;
        bool drawn = false;
    };

    // `seconds` is the frame's time stamp on any clock that does not jump (the browser's
    // performance clock, a monotonic one). The first frame only starts the count. While the
    // game is in the background no time is owed, so coming back does not fast-forward it.
    Frame onFrame(double seconds);

    // The next frame only starts the count again: for a host whose display sends no frames
    // while the game is hidden, so that the first frame back owes nothing for the time away.
    void forgetTime();

    // Before each step, `source` (null: none) delivers that step's input: the autopilot, a
    // replay. The host does not own it.
    void feedFrom(InputSource* source) { inputSource = source; }

    std::uint64_t getStepsRun() const { return stepsRun; }

private:
    FixedStep fixedStep;
    std::optional<double> lastStamp;
    std::uint64_t stepsRun = 0;
    InputSource* inputSource = nullptr;
};

} // namespace host
