/*
 * Moves a node along an offset while comparing its position on each update with the one set last,
 * so that foreign moves are kept.
 */
#include "engine/action/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy::MoveBy(double d, Vec2 offset) : ActionInterval(d), delta(offset) {}

MoveBy* MoveBy::create(double duration, Vec2 delta) {
    return created(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startPosition = previousPosition = t->getPosition();
}

void MoveBy::update(double t) {
    // Whatever moved the node since our last tick shifts our whole path along with it.
    const Vec2 current = target->getPosition();
    if (current != previousPosition) {
        // With start 0, last set 4 and the node now at 7, start becomes 3; a delta of 10 at t =
        // 0.5 then gives 8, not 5.
        startPosition += current - previousPosition;
    }
    const Vec2 next = t >= 1.0 ? startPosition + delta
                               : Vec2{static_cast<float>(startPosition.x + delta.x * t),
                                      static_cast<float>(startPosition.y + delta.y * t)};
    target->setPosition(next);
    previousPosition = next;
}

MoveBy* MoveBy::clone() const {
    return create(duration, delta);
}

MoveBy* MoveBy::reverse() const {
    return create(duration, -delta);
}

} // namespace engine
