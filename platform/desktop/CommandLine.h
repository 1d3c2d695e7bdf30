#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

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
    // The SDL render driver to draw with ("software", "opengl", ...); empty: the host chooses.
    std::string renderer;
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    // Why the arguments were refused; empty when they were accepted.
    std::string error;
};

// Reads the arguments after the program name. Values follow their flag as the next argument
// or after '=' ("--frames 600", "--frames=600", "--renderer software"). Unknown flags, missing values, a frame count
// that is not a whole number of at least 1, a level outside 1..5, a plane outside 1..4, a
// plane without a battle, and stray words are refused.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The help text, starting with "usage: <program> ...".
std::string usageText(const std::string& program);

} // namespace host
