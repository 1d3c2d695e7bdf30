#pragma once

#include <cstdint>

// A bullet's glow: down to 150 over 0.1 s, 0.1 s there, back up to full over 0.1 s, for as long
// as it flies.
//
// It gives the bullet the opacity that a FadePulse(0.1, 0.1, 150, 255) action would, to the
// byte and on the same frames, but as a phase of the bullet's own (the part of the pulse it is
// in and how far into it): hundreds of bullets glow at once, and as actions each of them cost
// an entry in the action manager and a handful of calls through it every frame. The arithmetic
// is the action's, step for step, so that every frame rounds the same way.
class BulletBlink {
public:
    static constexpr double kFadeSeconds = 0.1;
    static constexpr double kHoldSeconds = 0.1;
    static constexpr std::uint8_t kLow = 150;
    static constexpr std::uint8_t kHigh = 255;

    // Starts the first fade down from `opacity`, the bullet's opacity now.
    void start(std::uint8_t opacity);

    // One frame of `seconds` on a bullet whose opacity is `opacity` now (it is kept up to date
    // on the way, as a fade starting within the frame takes it from the bullet). Returns
    // whether the frame sets the opacity, which the hold does not; the new one is opacity().
    bool advance(double seconds, std::uint8_t opacity);
    std::uint8_t opacity() const { return shown; }

private:
    enum class Part { FadeDown, Hold, FadeUp };

    void startPart(Part next);

    Part part = Part::FadeDown;
    double partElapsed = 0.0;
    std::uint8_t partStart = kHigh;
    std::uint8_t shown = kHigh;
};
