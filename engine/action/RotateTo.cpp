/*
 * Turns each rotation axis by a signed angle worked out once at the start, then sets the rotation
 * from start, turn and progress. Turns made by others meanwhile are overwritten.
 */
#include "engine/action/RotateTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

// The signed turn in [-180, 180] that brings `from` to `to`.
double shortestTurn(float from, float to) {
    // std::remainder takes off the nearest multiple of 360, where fmod would cut towards zero:
    // from 350 to 10 the difference -340 becomes 20, and from 10 to 350 it becomes -20.
    return std::remainder(static_cast<double>(to) - from, 360.0);
}

} // namespace

RotateTo::RotateTo(double d, float angleX, float angleY)
    : ActionInterval(d), endAngleX(angleX), endAngleY(angleY) {}

RotateTo* RotateTo::create(double duration, float angle) {
    return create(duration, angle, angle);
}

RotateTo* RotateTo::create(double duration, float angleX, float angleY) {
    return created(new RotateTo(duration, angleX, angleY));
}

void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startAngleX = t->getRotationX();
    startAngleY = t->getRotationY();
    turnX = shortestTurn(startAngleX, endAngleX);
    turnY = shortestTurn(startAngleY, endAngleY);
}

void RotateTo::update(double t) {
    // Start plus turn can differ from the end angle by whole turns: 350 + 20 is 370, so the last
    // update sets 10 itself.
    if (t >= 1.0) {
        target->setRotationX(endAngleX);
        target->setRotationY(endAngleY);
        return;
    }
    target->setRotationX(static_cast<float>(startAngleX + turnX * t));
    target->setRotationY(static_cast<float>(startAngleY + turnY * t));
}

RotateTo* RotateTo::clone() const {
    return create(duration, endAngleX, endAngleY);
}

} // namespace engine
