/*
 * Runs one fixed step unless the director has ended or stopped; the clock moves first, so the
 * frame sees the new time.
 */
#include "platform/shell/GameStep.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"

namespace host {

bool runGameStep(StepPicture picture) {
    engine::Director& director = engine::Director::getInstance();
    if (director.hasEnded() || !director.isAnimating()) {
        return false;
    }
    engine::Clock::advance(kGameStepSeconds);
    director.mainLoop(kGameStepSeconds, picture == StepPicture::Drawn);
    return true;
}

} // namespace host
