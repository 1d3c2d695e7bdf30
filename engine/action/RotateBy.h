#pragma once

#include "engine/action/Action.h"

namespace engine {

// Turns its target by a fixed angle (degrees clockwise), adding it to both X and Y rotation, or
// separate angles to each. Like MoveBy it turns relative to wherever the node's rotation is on
// each tick, so it adds up with other turns of the same node; left alone the node ends exactly
// at its start rotation plus the angle.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double duration, float angle);
    static RotateBy* create(double duration, float angleX, float angleY);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateBy* clone() const override;
    // The same turn backwards.
    RotateBy* reverse() const override;

    float getAngleX() const { return angleX; }
    float getAngleY() const { return angleY; }

private:
    RotateBy(double duration, float angleX, float angleY);

    float angleX, angleY;
    float startX = 0.0f, startY = 0.0f;
    float previousX = 0.0f, previousY = 0.0f;
};

} // namespace engine
