/*
 * Moves the X and Y scale separately over the same progress: startWithTarget reads the start scale
 * from the target, and each update blends from it to the end scale.
 */
#include "engine/action/ScaleTo.h"

#include "engine/action/Interpolate.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo::ScaleTo(double d, float sx, float sy) : ActionInterval(d), endScaleX(sx), endScaleY(sy) {}

ScaleTo* ScaleTo::create(double duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return created(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startScaleX = t->getScaleX();
    startScaleY = t->getScaleY();
}

void ScaleTo::update(double t) {
    target->setScale(interpolate(startScaleX, endScaleX, t),
                     interpolate(startScaleY, endScaleY, t));
}

// Copies only the goal; the clone reads its own start scale when it is started.
ScaleTo* ScaleTo::clone() const {
    return create(duration, endScaleX, endScaleY);
}

} // namespace engine
