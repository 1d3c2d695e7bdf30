/*
 * Fixes a FadeTo's end opacity at 0.
 */
#include "engine/action/FadeOut.h"

#include "engine/action/FadeIn.h"
#include "engine/base/Create.h"

namespace engine {

FadeOut::FadeOut(double d) : FadeTo(d, 0) {}

FadeOut* FadeOut::create(double duration) {
    return created(new FadeOut(duration));
}

FadeOut* FadeOut::clone() const {
    return create(duration);
}

// The reverse ends at 255, not at the opacity this fade started from.
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration);
}

} // namespace engine
