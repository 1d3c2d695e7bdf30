#include "platform/shell/FrameDrivenHost.h"

#include "platform/shell/GameInput.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"

namespace host {

FrameDrivenHost::Frame FrameDrivenHost::onFrame(double seconds) {
    engine::Director& director = engine::Director::getInstance();
    if (director.hasEnded() || !director.isAnimating()) {
        // The frame after the game comes back starts the count anew.
        forgetTime();
        return {};
    }
    const std::optional<double> previous = lastStamp;
    lastStamp = seconds;
    if (!previous) {
        return {};
    }
    const int due = fixedStep.advance(seconds - *previous);
    Frame frame;
    for (int i = 0; i < due && !director.hasEnded() && director.isAnimating(); ++i) {
        if (inputSource) {
            inputSource->beforeStep(stepsRun);
            if (director.hasEnded() || !director.isAnimating()) {
                break;
            }
        }
        // Steps that catch up with real time are not drawn: the screen shows one picture.
        const bool draw = i == due - 1;
        engine::Clock::advance(FixedStep::kStepSeconds);
        director.mainLoop(FixedStep::kStepSeconds, draw);
        ++stepsRun;
        ++frame.steps;
        frame.drawn = draw;
    }
    return frame;
}

void FrameDrivenHost::forgetTime() {
    lastStamp.reset();
    fixedStep.reset();
}

} // namespace host
