#pragma once

#include "engine/action/Action.h"

namespace engine {

// Turns its target to a fixed rotation (degrees clockwise) the short way round: from 350 to 10
// it turns 20 degrees clockwise, not 340 back. X and Y rotation turn on their own; at the end
// they are exactly the angles asked for.
class RotateTo : public ActionInterval {
public:
    // Both X and Y rotation to `angle`.
    static RotateTo* create(double duration, float angle);
    static RotateTo* create(double duration, float angleX, float angleY);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateTo* clone() const override;

    float getEndAngleX() const { return endAngleX; }
    float getEndAngleY() const { return endAngleY; }

private:
    RotateTo(double duration, float angleX, float angleY);

    float endAngleX, endAngleY;
    float startAngleX = 0.0f, startAngleY = 0.0f;
    double turnX = 0.0, turnY = 0.0;
};

} // namespace engine
