#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades its target down to fully transparent (0) from whatever opacity it has at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);

    FadeOut* clone() const override;
    // A FadeIn of the same duration.
    FadeTo* reverse() const override;

private:
    explicit FadeOut(double duration);
};

} // namespace engine
