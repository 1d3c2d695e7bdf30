/*
 * Derives a node's visibility from progress t alone, so a skipped tick loses nothing; the
 * visibility saved at the start is what the last update and stop write back.
 */
#include "engine/action/Blink.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Blink::Blink(double d, unsigned n) : ActionInterval(d), times(n) {}

Blink* Blink::create(double duration, unsigned times) {
    return created(new Blink(duration, times));
}

void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    originalVisible = t->isVisible();
}

void Blink::stop() {
    if (target) {
        target->setVisible(originalVisible);
    }
    ActionInterval::stop();
}

void Blink::update(double t) {
    if (t >= 1.0 || times == 0) {
        target->setVisible(originalVisible);
        return;
    }
    const double slice = 1.0 / times;
    // With times 2 a slice is 0.5: t = 0.6 is 0.1 into it, hidden; t = 0.8 is 0.3, past 0.25,
    // shown.
    const double intoSlice = std::fmod(t, slice);
    target->setVisible(intoSlice > slice / 2.0);
}

Blink* Blink::clone() const {
    return create(duration, times);
}

Blink* Blink::reverse() const {
    return clone();
}

} // namespace engine
