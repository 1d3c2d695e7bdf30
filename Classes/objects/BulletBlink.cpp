#include "Classes/objects/BulletBlink.h"

#include "engine/action/Action.h"
#include "engine/action/Interpolate.h"

#include <algorithm>

namespace {

constexpr double kTimeEpsilon = engine::ActionInterval::kTimeEpsilon;
// A round longer than this is not kept (at the game's step it is 18 phases).
constexpr std::size_t kLongestRound = 1024;

} // namespace

void BulletBlink::start(std::uint8_t opacity) {
    phase = Phase{};
    phase.shown = opacity;
    phase.startPart(Part::FadeDown);
    shown = opacity;
    onRound = phase == gameStepRound.steps.front().phase ? 0 : kOffTheRound;
}

bool BulletBlink::advanceOffTheRound(double seconds, std::uint8_t opacity) {
    if (onRound != kOffTheRound) {
        phase = gameStepRound.steps[onRound].phase;
        onRound = kOffTheRound;
    }
    const bool set = phase.advance(seconds, opacity);
    shown = phase.shown;
    return set;
}

const BulletBlink::Round BulletBlink::gameStepRound = [] {
    Round r;
    Phase first;
    first.startPart(Part::FadeDown);
    r.steps.push_back({first});
    while (r.steps.size() < kLongestRound) {
        Round::Step& last = r.steps.back();
        Phase next = last.phase;
        last.setsOnTheWay = next.advance(kGameStepSeconds, next.shown);
        const auto seen = std::find_if(r.steps.begin(), r.steps.end(),
                                       [&](const Round::Step& s) { return s.phase == next; });
        if (seen != r.steps.end()) {
            last.next = static_cast<std::size_t>(seen - r.steps.begin());
            break;
        }
        last.next = r.steps.size();
        r.steps.push_back({next});
    }
    return r;
}();

void BulletBlink::Phase::startPart(Part next) {
    part = next;
    partElapsed = 0.0;
    // Each fade starts from the opacity the bullet has when it starts.
    partStart = shown;
}

bool BulletBlink::Phase::advance(double dt, std::uint8_t opacity) {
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
