/*
 * Reuses the inherited scaling by working out a new end scale on every start, from the scale the
 * target has at that moment.
 */
#include "engine/action/ScaleBy.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy::ScaleBy(double d, float fx, float fy) : ScaleTo(d, fx, fy), factorX(fx), factorY(fy) {}

ScaleBy* ScaleBy::create(double duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    return created(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* t) {
    // The base call goes first because it reads the start scales multiplied below.
    ScaleTo::startWithTarget(t);
    endScaleX = startScaleX * factorX;
    endScaleY = startScaleY * factorY;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration, factorX, factorY);
}

ScaleBy* ScaleBy::reverse() const {
    if (factorX == 0.0f || factorY == 0.0f) {
        log("ScaleBy::reverse: a scale by zero cannot be undone");
        return nullptr;
    }
    // A factor of 4 reverses to 0.25: scale 2 goes to 8, then back to 2.
    return create(duration, 1.0f / factorX, 1.0f / factorY);
}

} // namespace engine
