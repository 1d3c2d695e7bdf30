/*
 * Sets opacity on each update from a start value and a fixed end, overwriting what others set
 * meanwhile.
 */
#include "engine/action/FadeTo.h"

#include "engine/action/Interpolate.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo::FadeTo(double d, std::uint8_t opacity) : ActionInterval(d), endOpacity(opacity) {}

FadeTo* FadeTo::create(double duration, std::uint8_t opacity) {
    return created(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Read at the start, not in create, so each run begins from the opacity the node has then.
    startOpacity = t->getOpacity();
}

void FadeTo::update(double t) {
    target->setOpacity(interpolate(startOpacity, endOpacity, t));
}

FadeTo* FadeTo::clone() const {
    return create(duration, endOpacity);
}

} // namespace engine
