#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A bullet's glow: down to 150 over 0.1 s, 0.1 s there, back up to full over 0.1 s, for as long
// as it flies.
//
// It gives the bullet the opacity that a FadePulse(0.1, 0.1, 150, 255) action would, to the
// byte and on the same frames, but as a phase of the bullet's own (the part of the pulse it is
// in and how far into it): hundreds of bullets glow at once, and as actions each of them cost
// an entry in the action manager and a handful of calls through it every frame. The arithmetic
// is the action's, step for step, so that every frame rounds the same way.
//
// At the game's own step every glow that starts at full opacity goes through the same few
// phases, round and round: those are worked out once, and such a glow only moves to the next
// one. Any other frame time, or an opacity set from outside, and the glow works its phase out
// from there on.
class BulletBlink {
public:
    static constexpr double kFadeSeconds = 0.1;
    static constexpr double kHoldSeconds = 0.1;
    static constexpr std::uint8_t kLow = 150;
    static constexpr std::uint8_t kHigh = 255;
    // Every host steps the game by 1/60 s.
    static constexpr double kGameStepSeconds = 1.0 / 60.0;

    // Starts the first fade down from `opacity`, the bullet's opacity now.
    void start(std::uint8_t opacity);

    // One frame of `seconds` on a bullet whose opacity is `opacity` now (a fade that starts
    // within the frame starts from it). Returns whether the frame sets the opacity, which the
    // hold does not; the new one is opacity().
    // The step along the round is inline: every glowing bullet takes it every frame.
    bool advance(double seconds, std::uint8_t opacity) {
        if (onRound != kOffTheRound) {
            const Round::Step& here = gameStepRound.steps[onRound];
            if (seconds == kGameStepSeconds && opacity == here.phase.shown &&
                here.next != Round::kNoNext) {
                onRound = here.next;
                shown = gameStepRound.steps[onRound].phase.shown;
                return here.setsOnTheWay;
            }
        }
        return advanceOffTheRound(seconds, opacity);
    }
    std::uint8_t opacity() const { return shown; }

private:
    enum class Part { FadeDown, Hold, FadeUp };

    struct Phase {
        Part part = Part::FadeDown;
        double partElapsed = 0.0;
        std::uint8_t partStart = kHigh;
        std::uint8_t shown = kHigh;

        void startPart(Part next);
        bool advance(double seconds, std::uint8_t opacity);
        bool operator==(const Phase&) const = default;
    };

    // The phases of a glow that starts at full opacity, one game step apart, in a loop.
    struct Round {
        static constexpr std::size_t kNoNext = static_cast<std::size_t>(-1);
        struct Step {
            Phase phase;
            std::size_t next = kNoNext; // kNoNext: not worked out, leave the round
            bool setsOnTheWay = false;  // whether the step to `next` sets the opacity
        };
        std::vector<Step> steps;
    };
    // Worked out as the program starts, so that a step on it asks nothing of a guard.
    static const Round gameStepRound;

    // A frame that leaves the round, or one off it.
    bool advanceOffTheRound(double seconds, std::uint8_t opacity);

    static constexpr std::size_t kOffTheRound = static_cast<std::size_t>(-1);
    std::size_t onRound = kOffTheRound; // the step of gameStepRound, or kOffTheRound
    Phase phase;                        // while off the round
    std::uint8_t shown = kHigh;         // the opacity the glow gives now
};
