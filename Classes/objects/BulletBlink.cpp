#include "Classes/objects/BulletBlink.h"

#include "engine/action/Action.h"
#include "engine/action/Interpolate.h"

namespace {

constexpr double kTimeEpsilon = engine::ActionInterval::kTimeEpsilon;

} // namespace

void BulletBlink::start(std::uint8_t opacity) {
    shown = opacity;
    startPart(Part::FadeDown);
}

void BulletBlink::startPart(Part next) {
    part = next;
    partElapsed = 0.0;
    // Each fade starts from the opacity the bullet has when it starts.
    partStart = shown;
}

bool BulletBlink::advance(double dt, std::uint8_t opacity) {
    shown = opacity;
    bool set = false;
    for (;;) {
        const double passTime = dt; // what this pass of the whole pulse is given
        for (;;) {
            const double duration = part == Part::Hold ? kHoldSeconds : kFadeSeconds;
            const std::uint8_t goal = part == Part::FadeDown ? kLow : kHigh;
            partElapsed += dt;
            if (partElapsed + kTimeEpsilon < duration) {
                if (part != Part::Hold) {
                    shown = engine::interpolate(partStart, goal, partElapsed / duration);
                    set = true;
                }
                return set;
            }
            // The part is over; what is left of the frame goes on to the next one.
            dt = partElapsed > duration ? partElapsed - duration : 0.0;
            partElapsed = duration;
            if (part != Part::Hold) {
                shown = goal;
                set = true;
            }
            if (part == Part::FadeUp) {
                break;
            }
            startPart(part == Part::FadeDown ? Part::Hold : Part::FadeUp);
        }
        startPart(Part::FadeDown);
        // A pass that used (next to) none of the frame would come round again at once, for
        // ever; the next pass waits for the next frame.
        if (passTime - dt < kTimeEpsilon) {
            return set;
        }
    }
}
