/*
 * Fixes the end value of FadeTo at 0 and inherits its stepping; reversing fades to 255, whatever
 * opacity the node had before fading out.
 */
#include "engine/action/FadeOut.h"

#include "engine/action/FadeIn.h"

namespace engine {

FadeOut::FadeOut(double d) : FadeTo(d, 0) {}

FadeOut* FadeOut::create(double duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration);
}

} // namespace engine
