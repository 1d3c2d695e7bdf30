#pragma once

namespace host {

// Decides how the window loop waits between frames, from numbers alone (no clock of its own),
// so it can be driven by a test.
//
// The loop never spins. When a game step is due it runs it and draws; when none is due yet it
// sleeps until one is. Who keeps the beat is learnt from the first presented frames: where the
// display's vsync really holds each present until the screen takes it, the loop hardly sleeps
// at all (the present did the waiting), and a coarse sleep is enough for the rare frame that
// comes early. Where it does not (a virtual X server, a remote desktop, a driver that ignores
// the swap interval, SDL's software renderer), the loop's own sleep is the beat, so it ends
// with a short, precise final wait: the sleep wakes a little early by what it has been seen to
// oversleep, and the rest is waited out on the clock.
class FramePacer {
public:
    enum class Beat {
        // Still watching the first frames.
        Learning,
        // The present waits for the display.
        Display,
        // The loop's own sleep.
        Sleep,
    };

    // A wait of `coarseSeconds` in the system's sleep, then `finalSeconds` watched on the clock.
    struct Wait {
        double coarseSeconds = 0.0;
        double finalSeconds = 0.0;
    };

    // Frames looked at before deciding (after the first few, which carry the start-up).
    static constexpr int kFramesToLearn = 30;
    static constexpr int kFramesToSkip = 5;
    // The display keeps the beat when the loop slept less than this share of the time.
    static constexpr double kMostSleepWithVsync = 0.15;
    // Bounds of the early wake-up that absorbs oversleeping.
    static constexpr double kLeastMargin = 0.0002;
    static constexpr double kMostMargin = 0.002;

    // `vsyncOffered`: the renderer says its presents wait for the display. Without it the
    // loop's sleep is the beat from the start.
    explicit FramePacer(bool vsyncOffered);

    // One presented frame that followed another presented frame: `intervalSeconds` passed
    // between the two presents, of which the loop slept `sleptSeconds`.
    void recordPresentedFrame(double intervalSeconds, double sleptSeconds);

    Beat getBeat() const { return beat; }

    // How to wait `untilDue` seconds, until the next game step is due.
    Wait planWait(double untilDue) const;

    // The coarse sleep of the last wait woke `lateSeconds` after it was meant to (negative:
    // early); the next waits wake that much sooner.
    void recordOversleep(double lateSeconds);
    double getMargin() const { return margin; }

private:
    Beat beat;
    int framesSeen = 0;
    double intervalTotal = 0.0;
    double sleptTotal = 0.0;
    double margin = kLeastMargin * 2.0;
};

} // namespace host
