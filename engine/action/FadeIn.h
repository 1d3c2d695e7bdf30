#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades its target up to fully opaque (255) from whatever opacity it has at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);

    FadeIn* clone() const override;
    // A FadeOut of the same duration.
    FadeTo* reverse() const override;

private:
    explicit FadeIn(double duration);
};

} // namespace engine
