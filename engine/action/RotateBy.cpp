#include "engine/action/RotateBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Follows one rotation axis: shifts the start by any turn made by others since the last tick
// and gives the angle for progress t.
float follow(float& start, float& previous, float current, float angle, double t) {
    if (current != previous) {
        start += current - previous;
    }
    previous = t >= 1.0 ? start + angle : static_cast<float>(start + angle * t);
    return previous;
}

} // namespace

RotateBy::RotateBy(double d, float x, float y) : ActionInterval(d), angleX(x), angleY(y) {}

RotateBy* RotateBy::create(double duration, float angle) {
    return create(duration, angle, angle);
}

RotateBy* RotateBy::create(double duration, float angleX, float angleY) {
    return created(new RotateBy(duration, angleX, angleY));
}

void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX = previousX = t->getRotationX();
    startY = previousY = t->getRotationY();
}

void RotateBy::update(double t) {
    const float x = follow(startX, previousX, target->getRotationX(), angleX, t);
    const float y = follow(startY, previousY, target->getRotationY(), angleY, t);
    target->setRotationX(x);
    target->setRotationY(y);
}

RotateBy* RotateBy::clone() const {
    return create(duration, angleX, angleY);
}

RotateBy* RotateBy::reverse() const {
    return create(duration, -angleX, -angleY);
}

} // namespace engine
