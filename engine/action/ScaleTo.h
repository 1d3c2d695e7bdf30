#pragma once

#include "engine/action/Action.h"

namespace engine {

// Scales its target from its scale at the start to a fixed X and Y scale, which it ends on
// exactly.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    ScaleTo* clone() const override;

protected:
    ScaleTo(double duration, float scaleX, float scaleY);

    float startScaleX = 1.0f, startScaleY = 1.0f;
    float endScaleX, endScaleY;
};

} // namespace engine
