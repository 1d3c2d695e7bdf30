/*
 * Blends red, green and blue separately over the same progress; the start colour is read from the
 * target on each start, so a restart goes from the colour it has then.
 */
#include "engine/action/TintTo.h"

#include "engine/action/Interpolate.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo::TintTo(double d, const Color3B& color) : ActionInterval(d), endColor(color) {}

TintTo* TintTo::create(double duration, const Color3B& color) {
    return created(new TintTo(duration, color));
}

TintTo* TintTo::create(double duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return create(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startColor = t->getColor();
}

void TintTo::update(double t) {
    target->setColor({interpolate(startColor.r, endColor.r, t),
                      interpolate(startColor.g, endColor.g, t),
                      interpolate(startColor.b, endColor.b, t)});
}

// The start colour is not carried over, as the copy reads its own when it starts.
TintTo* TintTo::clone() const {
    return create(duration, endColor);
}

} // namespace engine
