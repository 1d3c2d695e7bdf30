/*
 * Fixes the end value of FadeTo at 255 and inherits its stepping; reversing fades to 0, not back
 * to the opacity found at the start.
 */
#include "engine/action/FadeIn.h"

#include "engine/action/FadeOut.h"

namespace engine {

FadeIn::FadeIn(double d) : FadeTo(d, 255) {}

FadeIn* FadeIn::create(double duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration);
}

} // namespace engine
