#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace e2e {

// One thing done to the game's window, as xdotool arguments.
struct WindowInput {
    // What was done, for the replay notes: "key F11", "resize 1x1", "hide".
    std::string description;
    std::string xdotoolArguments;
    // How long to wait before the next input.
    int pauseMilliseconds = 0;
};

// A seeded random player and window manager in one: keys (with and without giving the window
// the focus first), held arrows, clicks, drags, resizes down to 1 x 1, hiding and showing,
// minimising. The same seed gives the same inputs, whatever size the window has.
class WindowMonkey {
public:
    explicit WindowMonkey(std::uint64_t seed);

    // The next input for `window`, which is `width` x `height` pixels now.
    WindowInput next(unsigned long window, int width, int height);

private:
    int below(int count);
    double fraction();
    const std::string& randomKey();

    std::mt19937_64 random;
    // Hidden by this monkey and not shown since.
    bool hidden = false;
};

} // namespace e2e
