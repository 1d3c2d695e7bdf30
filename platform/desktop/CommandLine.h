#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The most game steps a counted run takes (--frames): 2^30, some 207 days at 60 a second.
inline constexpr long kMostFrames = 1L << 30;

// What the command line asks of the game.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    // Stop after this many game steps (1/60 s each); unset: play until the game ends.
    std::optional<long> frames;
    // Where settings and saves go; empty: the user's data folder.
    std::string dataDir;
    // Searched for assets before the built-in places; empty: none.
    std::string assetsDir;
    // Start straight in the battle of this level (1..5) instead of the logo, for testing.
    std::optional<int> battleLevel;
    // The plane flown in that battle (1..4); unset: the saved choice.
    std::optional<int> plane;
    // Start in boss 3's heaviest moment, held, for measuring (no --battle with it).
    bool peakFight = false;
    // Write each frame's update + draw time to this file at exit; empty: not kept.
    std::string frameTimesFile;
    // The SDL render driver to draw with ("software", "opengl", ...); empty: the host chooses.
    std::string renderer;
    // Open the window in desktop fullscreen (F11 and Alt+Enter still toggle it).
    bool fullscreen = false;
    // The window's size in screen points; unset: the design size, 1280 x 720.
    std::optional<WindowSize> window;
    // Informational log lines on stderr too, not only in the data folder's log file.
    bool verbose = false;
    // Write what the run was given (start, random state, flags, every step's input) to this
    // replay file; empty: the window keeps its run as "last.replay" in the data folder anyway.
    std::string recordFile;
    // Play this replay file back instead of taking input; it brings its own start and flags.
    std::string replayFile;
    // The autopilot plays, through the same keys and touches a player has.
    bool autoplay = false;
    // With the autopilot: from the logo through every level it can clear.
    bool campaign = false;
    // The run's random numbers: the stream is seeded with it and the clock starts this many
    // seconds after a headless run's fixed instant. Unset: as before.
    std::optional<long> seed;
};

// The largest --seed: srand48 keeps 32 bits, and the clock's start stays a plain count.
inline constexpr long kMostSeed = 2147483647L;

struct CommandLineResult {
    std::optional<CommandLine> options;
    // Why the arguments were refused; empty when they were accepted.
    std::string error;
};

// Reads the arguments after the program name. Values follow their flag as the next argument
// or after '=' ("--frames 600", "--frames=600", "--renderer software"). Unknown flags, missing
// values, a frame count that is not a whole number from 1 to kMostFrames, a level outside 1..5,
// a plane outside 1..4, a plane without a battle, a battle beside --peak-fight, a window size
// that is not WIDTHxHEIGHT with each side from 1 to 16384, a flag given twice and stray words
// are refused, and so are a --replay beside the flags it brings itself (--battle, --plane,
// --peak-fight, --autoplay, --campaign, --seed), beside --record or beside --frames (a replay
// runs to the end it was recorded to), and a --campaign without --autoplay or beside --battle
// or --peak-fight. (Whether SDL has the --renderer named is checked by refuseRendererFlag.)
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The help text, starting with "usage: <program> ...".
std::string usageText(const std::string& program);

} // namespace host
