/*
 * Advances the clock before the director runs, so the frame sees its own time; a refused step
 * changes neither.
 */
#include "platform/shell/GameStep.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"

namespace host {

bool runGameStep() {
    engine::Director& director = engine::Director::getInstance();
    if (director.hasEnded() || !director.isAnimating()) {
        return false;
    }
    engine::Clock::advance(kGameStepSeconds);
    director.mainLoop(kGameStepSeconds);
    return true;
}

} // namespace host
