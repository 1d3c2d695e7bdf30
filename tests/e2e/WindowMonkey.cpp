/*
 * Turns a seeded generator into a stream of xdotool command lines. For each input, next() draws a
 * kind by weight, then the details that kind needs, such as a key or a point, and last a pause.
 * The window's width and height only scale the points and never change how many numbers are drawn,
 * so the kinds and keys follow the seed. Besides the generator, only the hidden flag carries over
 * from one call to the next.
 */
#include "tests/e2e/WindowMonkey.h"

#include <array>
#include <utility>

namespace e2e {

namespace {

// The remote's keys come up most, the window's own keys (overlay, screenshot, fullscreen) less.
const std::array<std::pair<std::string, int>, 13> kKeys{{
    {"Left", 6},
    {"Right", 6},
    {"Up", 6},
    {"Down", 6},
    {"space", 4},
    {"Return", 4},
    {"KP_Enter", 1},
    {"Escape", 3},
    {"BackSpace", 2},
    {"F3", 1},
    {"F11", 2},
    {"alt+Return", 1},
    {"F12", 1},
}};

const std::array<std::string, 4> kArrows{"Left", "Right", "Up", "Down"};

enum class Kind {
    FocusedKey,
    KeyToWhateverHasFocus,
    HeldArrow,
    Click,
    Drag,
    Resize,
    Hide,
    Show,
    Minimise,
    Focus,
};

// The numbers are weights, not percentages: they add up to 85, so a focused key comes up 30 times
// in 85.
const std::array<std::pair<Kind, int>, 10> kKinds{{
    {Kind::FocusedKey, 30},
    {Kind::KeyToWhateverHasFocus, 6},
    {Kind::HeldArrow, 8},
    {Kind::Click, 14},
    {Kind::Drag, 8},
    {Kind::Resize, 8},
    {Kind::Hide, 3},
    {Kind::Show, 3},
    {Kind::Minimise, 2},
    {Kind::Focus, 3},
}};

// Takes each weight off the roll until the rest falls inside an entry: in kKeys a roll of 25 loses
// 6 four times and lands as 1 within space's 4. The result refers into the table, which must
// outlive it.
template <typename Entry, std::size_t N>
const Entry& weighted(const std::array<Entry, N>& table, int roll) {
    for (const Entry& entry : table) {
        if (roll < entry.second) {
            return entry;
        }
        roll -= entry.second;
    }
    // Reached only by a roll of the total weight or more; callers draw below the total.
    return table.back();
}

template <typename Entry, std::size_t N> int totalWeight(const std::array<Entry, N>& table) {
    int total = 0;
    for (const Entry& entry : table) {
        total += entry.second;
    }
    return total;
}

std::string point(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

} // namespace

WindowMonkey::WindowMonkey(std::uint64_t seed) : random(seed) {}

// Gives 0 to count - 1; count must be positive, as the remainder by 0 is undefined.
int WindowMonkey::below(int count) {
    return static_cast<int>(random() % static_cast<std::uint64_t>(count));
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1 and a
// scaled point stays inside the window: at width 1 it is 0.
double WindowMonkey::fraction() {
    return static_cast<double>(random() >> 11) / static_cast<double>(1ull << 53);
}

const std::string& WindowMonkey::randomKey() {
    return weighted(kKeys, below(totalWeight(kKeys))).first;
}

WindowInput WindowMonkey::next(unsigned long window, int width, int height) {
    const std::string id = std::to_string(window);
    // A hidden window is soon shown again: the soak is about a window that comes and goes.
    Kind kind = weighted(kKinds, below(totalWeight(kKinds))).first;
    // The extra draw is made only while hidden, and hidden itself follows from the seed, so
    // replays stay in step.
    if (hidden && below(2) == 0) {
        kind = Kind::Show;
    }
    const auto x = [&] { return static_cast<int>(fraction() * width); };
    const auto y = [&] { return static_cast<int>(fraction() * height); };
    WindowInput input;
    switch (kind) {
    case Kind::FocusedKey: {
        const std::string& key = randomKey();
        input = {"key " + key, "windowfocus " + id + " key --delay 20 " + key};
        break;
    }
    case Kind::KeyToWhateverHasFocus: {
        const std::string& key = randomKey();
        input = {"key " + key + " (to whatever has the focus)", "key --delay 20 " + key};
        break;
    }
    case Kind::HeldArrow: {
        const std::string& key = kArrows[static_cast<std::size_t>(below(4))];
        const std::string seconds = "0." + std::to_string(1 + below(6));
        // Press and release share one command, so the arrow is not left down for the next input.
        input = {"hold " + key + " " + seconds + " s",
                 "windowfocus " + id + " keydown " + key + " sleep " + seconds + " keyup " + key};
        break;
    }
    case Kind::Click: {
        const std::string at = point(x(), y());
        input = {"click " + at, "mousemove --window " + id + " " + at + " click 1"};
        break;
    }
    case Kind::Drag: {
        const std::string from = point(x(), y());
        const std::string to = point(x(), y());
        input = {"drag " + from + " to " + to, "mousemove --window " + id + " " + from +
                                                   " mousedown 1 mousemove --window " + id + " " +
                                                   to + " mouseup 1"};
        break;
    }
    case Kind::Resize: {
        int w = 1;
        int h = 1;
        // One resize in four stays at 1 x 1.
        if (below(4) != 0) {
            w = 1 + below(1600);
            h = 1 + below(1000);
        }
        const std::string size = std::to_string(w) + " " + std::to_string(h);
        input = {"resize " + size, "windowsize " + id + " " + size};
        break;
    }
    case Kind::Hide:
        hidden = true;
        input = {"hide", "windowunmap " + id};
        break;
    case Kind::Show:
        hidden = false;
        input = {"show", "windowmap " + id};
        break;
    case Kind::Minimise:
        input = {"minimise", "windowminimize " + id};
        break;
    case Kind::Focus:
        input = {"focus", "windowfocus " + id};
        break;
    }
    input.pauseMilliseconds = below(80);
    return input;
}

} // namespace e2e
