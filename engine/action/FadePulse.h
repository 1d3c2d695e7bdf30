#pragma once

#include "engine/action/Action.h"

#include <cstdint>

namespace engine {

// Pulses its target's opacity for ever: a fade to `low` over `fade` seconds, a wait of `hold`
// seconds, a fade to `high` over `fade` seconds, and again.
//
// It steps exactly as RepeatForever(Sequence(FadeTo(fade, low), DelayTime(hold),
// FadeTo(fade, high))) does, tick by tick and to the same opacity, in one object: hundreds of
// bullets pulse at once, and the composed script costs five objects and half a dozen calls
// through them per target per frame.
class FadePulse : public Action {
public:
    static FadePulse* create(double fade, double hold, std::uint8_t low, std::uint8_t high);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    FadePulse* clone() const override;

private:
    FadePulse(double fade, double hold, std::uint8_t low, std::uint8_t high);

    // The fade down, the hold and the fade up.
    static constexpr int kParts = 3;
    double partDuration(int part) const { return part == 1 ? hold : fade; }
    void startPart(int part);
    // Shows the current part at t in [0, 1].
    void show(double t);

    double fade;
    double hold;
    std::uint8_t low;
    std::uint8_t high;

    int part = 0;
    double partElapsed = 0.0;
    std::uint8_t partStartOpacity = 255;
    // Changes on every start and stop, so a step notices when setting the opacity stopped or
    // restarted the pulse.
    unsigned runs = 0;
};

} // namespace engine
