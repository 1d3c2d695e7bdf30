/*
 * Sets a node's position on each update from its saved start and a fixed end, so moves made by
 * others meanwhile are overwritten.
 */
#include "engine/action/MoveTo.h"

#include "engine/action/Interpolate.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo::MoveTo(double d, Vec2 position) : ActionInterval(d), endPosition(position) {}

MoveTo* MoveTo::create(double duration, Vec2 position) {
    return created(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startPosition = t->getPosition();
}

void MoveTo::update(double t) {
    // Both axes share t, which keeps the path straight; from 10 to 30, t = 0.25 gives 15.
    target->setPosition(interpolate(startPosition.x, endPosition.x, t),
                        interpolate(startPosition.y, endPosition.y, t));
}

MoveTo* MoveTo::clone() const {
    return create(duration, endPosition);
}

} // namespace engine
