/*
 * Fixes a FadeTo's end opacity at 255.
 */
#include "engine/action/FadeIn.h"

#include "engine/action/FadeOut.h"
#include "engine/base/Create.h"

namespace engine {

FadeIn::FadeIn(double d) : FadeTo(d, 255) {}

FadeIn* FadeIn::create(double duration) {
    return created(new FadeIn(duration));
}

FadeIn* FadeIn::clone() const {
    return create(duration);
}

// The reverse ends at 0, not at the opacity this fade started from.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration);
}

} // namespace engine
