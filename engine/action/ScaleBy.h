#pragma once

#include "engine/action/ScaleTo.h"

namespace engine {

// Multiplies its target's X and Y scale by fixed factors: a node at scale 2 under a ScaleBy of
// 1.5 ends at exactly 2 x 1.5.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Divides by the same factors; null (and a log line) for a zero factor.
    ScaleBy* reverse() const override;

private:
    ScaleBy(double duration, float factorX, float factorY);

    float factorX, factorY;
};

} // namespace engine
