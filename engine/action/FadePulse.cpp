#include "engine/action/FadePulse.h"

#include "engine/action/Interpolate.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

inline void FadePulse::show(double t) {
    if (part == 1) {
        return; // the hold changes nothing
    }
    target->setOpacity(interpolate(partStartOpacity, part == 0 ? low : high, t));
}

FadePulse::FadePulse(double f, double h, std::uint8_t l, std::uint8_t hi)
    : fade(f < 0.0 ? 0.0 : f), hold(h < 0.0 ? 0.0 : h), low(l), high(hi) {}

FadePulse* FadePulse::create(double fade, double hold, std::uint8_t low, std::uint8_t high) {
    return created(new FadePulse(fade, hold, low, high));
}

void FadePulse::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    ++runs;
    startPart(0);
}

void FadePulse::stop() {
    ++runs;
    Action::stop();
}

void FadePulse::startPart(int p) {
    part = p;
    partElapsed = 0.0;
    // Each fade starts from the opacity the target has when it starts, as a FadeTo does.
    partStartOpacity = target->getOpacity();
}

// The arithmetic is that of the repeat, the sequence and the timed parts (Action.h), step for
// step, so that the pulse keeps their timing to the last bit.
double FadePulse::step(double dt) {
    if (!target) {
        return dt;
    }
    const unsigned run = runs;
    for (;;) {
        const double passTime = dt; // what this pass of the whole pulse is given
        while (part < kParts) {
            const double duration = partDuration(part);
            partElapsed += dt;
            if (partElapsed + ActionInterval::kTimeEpsilon < duration) {
                show(duration > 0.0 ? partElapsed / duration : 1.0);
                return 0.0;
            }
            dt = partElapsed > duration ? partElapsed - duration : 0.0;
            partElapsed = duration;
            show(1.0);
            if (runs != run) {
                return 0.0;
            }
            if (part + 1 < kParts) {
                startPart(part + 1);
            } else {
                ++part;
            }
        }
        startPart(0);
        // A pass that used (next to) none of the tick would come round again at once, for
        // ever; the next pass waits for the next tick.
        if (passTime - dt < ActionInterval::kTimeEpsilon) {
            return 0.0;
        }
    }
}

FadePulse* FadePulse::clone() const {
    return create(fade, hold, low, high);
}

} // namespace engine
