/*
 * Turns the program's arguments into a CommandLine, or into a sentence telling why they are
 * refused. The loop splits off a value joined by =, refuses a repeated flag, settles the flags
 * that take no value, then fetches and reads the value of the others. Rules about combinations are
 * checked only after the loop, so the order of the flags does not matter to them. The first
 * problem found ends the parsing, and no half-filled options are returned.
 */
#include "platform/desktop/CommandLine.h"

#include <charconv>
#include <set>
#include <string>
#include <string_view>

namespace host {

namespace {

// --frames' value, or why it is refused (empty when it is taken).
std::string readFrameCount(const std::string& text, std::optional<long>& frames) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // std::from_chars moves stop past all the digits even when the number overflows, so a number
    // that is far too long still counts as digits and gets the message about the upper limit. The
    // test for a minus sign keeps a hugely negative number out of that message.
    const bool digits = !text.empty() && stop == end && text.front() != '-';
    // Both ways of being too large end here: a number that does not fit a long, and one that fits
    // but passes kMostFrames.
    if (digits && (error == std::errc::result_out_of_range || value > kMostFrames)) {
        return "--frames takes at most " + std::to_string(kMostFrames) +
               " steps (some 207 days of play), not '" + text + "'";
    }
    if (!digits || error != std::errc{} || value < 1) {
        return "--frames needs a whole number of at least 1, not '" + text + "'";
    }
    // Written only after the checks, so a refused value leaves frames as it was.
    frames = value;
    return {};
}

// Takes the text only if all of it is one number from low to high, both included. For 1 to 5, "3"
// gives 3, while "3x", "+3", " 3", "6" and an empty text give nothing.
std::optional<int> parseNumberIn(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// "1024x768" (or "1024X768"): both sides whole numbers from 1 to 16384, a size any SDL
// window can take.
std::optional<WindowSize> parseWindowSize(std::string_view text) {
    // Cut at the first cross only: "800x600x2" leaves "600x2" for the height, which parseNumberIn
    // refuses, as it does the empty width of "x600".
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<int> width = parseNumberIn(text.substr(0, cross), 1, 16384);
    std::optional<int> height = parseNumberIn(text.substr(cross + 1), 1, 16384);
    if (!width || !height) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

} // namespace

// args begins with the first real argument: reading starts at index 0, so a program name in front
// would be refused as unexpected. On success the error text is empty; on a refusal the options are
// empty and the text gives the reason.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine options;
    // A flag given twice has no one meaning ("--battle 2 --battle 3"): refused, not the last
    // one silently taken.
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // arg, flag and the names kept in given are views into args, which must stay unchanged
        // while the loop runs.
        std::string_view arg = args[i];
        std::string_view flag = arg;
        std::optional<std::string> value;
        if (arg.starts_with("--")) {
            // Only the first = divides, so a value may hold more of them: "--data-dir=a=b" gives
            // "a=b".
            if (std::size_t eq = arg.find('='); eq != std::string_view::npos) {
                flag = arg.substr(0, eq);
                value = std::string(arg.substr(eq + 1));
            }
        }
        // Both spellings of help count as one flag, so "-h --help" is a repeat.
        const std::string_view name = flag == "-h" ? "--help" : flag;
        // The name is compared without its value, which is how "--battle=2 --battle 3" is caught.
        // insert reports false in second when the name was already there.
        if (name.starts_with("-") && !given.insert(name).second) {
            return {std::nullopt, std::string(name) + " is given twice"};
        }
        // A flag added to this list also needs its own branch in the chain below, because the last
        // else there takes whatever is left as --assets.
        const bool takesValue = flag == "--frames" || flag == "--data-dir" || flag == "--assets" ||
                                flag == "--battle" || flag == "--plane" || flag == "--renderer" ||
                                flag == "--window" || flag == "--frame-times" ||
                                flag == "--record" || flag == "--replay" || flag == "--seed";
        if (!takesValue) {
            // Tests whether a value was joined on, not whether it holds anything, so "--headless="
            // is refused like "--headless=1".
            if (value) {
                return {std::nullopt, std::string(flag) + " takes no value"};
            }
            if (flag == "--help" || flag == "-h") {
                // Help and version do not cut the parsing short: a bad flag beside them is still
                // refused.
                options.help = true;
            } else if (flag == "--version") {
                options.version = true;
            } else if (flag == "--headless") {
                options.headless = true;
            } else if (flag == "--fullscreen") {
                options.fullscreen = true;
            } else if (flag == "--peak-fight") {
                options.peakFight = true;
            } else if (flag == "--verbose") {
                options.verbose = true;
            } else if (flag == "--autoplay") {
                options.autoplay = true;
            } else if (flag == "--campaign") {
                options.campaign = true;
            } else if (flag.starts_with("-")) {
                return {std::nullopt, "unknown option " + std::string(flag)};
            } else {
                return {std::nullopt, "unexpected argument " + std::string(flag)};
            }
            continue;
        }
        // Only two dashes mark a following flag, so "--frames -5" passes on "-5" and
        // readFrameCount refuses it with its own message. A value that itself starts with two
        // dashes has to be joined with =, as that form skips this test.
        if (!value) {
            // A following flag is not taken for the value of one that forgot its value.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                return {std::nullopt, std::string(flag) + " needs a value"};
            }
            // Moving i on keeps the value from being read as an argument of its own in the next
            // round.
            value = args[++i];
        }
        // Catches "--data-dir=" and an empty argument after the flag. The checks after the loop
        // take an empty replayFile or recordFile to mean that the flag was not given, so an empty
        // value must not get through.
        if (value->empty()) {
            return {std::nullopt, std::string(flag) + " needs a value"};
        }
        if (flag == "--frames") {
            // readFrameCount fills options.frames itself; what it returns is the reason for a
            // refusal, and an empty one means the value was taken.
            if (std::string refused = readFrameCount(*value, options.frames); !refused.empty()) {
                return {std::nullopt, refused};
            }
        } else if (flag == "--battle") {
            // An empty result would look the same as a flag never given, so it has to be refused
            // here at once.
            options.battleLevel = parseNumberIn(*value, 1, 5);
            if (!options.battleLevel) {
                return {std::nullopt, "--battle needs a level from 1 to 5, not '" + *value + "'"};
            }
        } else if (flag == "--plane") {
            options.plane = parseNumberIn(*value, 1, 4);
            if (!options.plane) {
                return {std::nullopt, "--plane needs a plane from 1 to 4, not '" + *value + "'"};
            }
        } else if (flag == "--window") {
            options.window = parseWindowSize(*value);
            if (!options.window) {
                return {std::nullopt,
                        "--window needs WIDTHxHEIGHT (1 to 16384 each), not '" + *value + "'"};
            }
        } else if (flag == "--renderer") {
            options.renderer = *value;
        } else if (flag == "--data-dir") {
            options.dataDir = *value;
        } else if (flag == "--frame-times") {
            options.frameTimesFile = *value;
        } else if (flag == "--record") {
            options.recordFile = *value;
        } else if (flag == "--replay") {
            options.replayFile = *value;
        } else if (flag == "--seed") {
            long seed = 0;
            const char* end = value->data() + value->size();
            auto [stop, error] = std::from_chars(value->data(), end, seed);
            // kMostSeed is checked besides the overflow error, since a long may hold far more than
            // a seed is allowed to be.
            if (error != std::errc{} || stop != end || seed < 0 || seed > kMostSeed) {
                return {std::nullopt, "--seed needs a whole number from 0 to " +
                                          std::to_string(kMostSeed) + ", not '" + *value + "'"};
            }
            options.seed = seed;
        } else {
            options.assetsDir = *value;
        }
    }
    // Checked only now, so that "--plane 2 --battle 3" works as well as the other order.
    if (options.plane && !options.battleLevel) {
        return {std::nullopt, "--plane only goes with --battle"};
    }
    if (options.peakFight && options.battleLevel) {
        return {std::nullopt, "--peak-fight starts its own battle; leave --battle out"};
    }
    if (!options.replayFile.empty()) {
        // The message names --plane, yet it needs no test here: a plane without a battle was
        // refused above, so battleLevel covers it.
        if (options.battleLevel || options.peakFight || options.autoplay || options.campaign ||
            options.seed) {
            return {std::nullopt, "--replay brings its own start and flags; leave --battle, "
                                  "--plane, --peak-fight, --autoplay, --campaign and --seed out"};
        }
        if (!options.recordFile.empty()) {
            return {std::nullopt, "--replay plays a recording; it does not record another"};
        }
        if (options.frames) {
            return {std::nullopt,
                    "--replay plays to the end it was recorded to; leave --frames out"};
        }
    }
    // Comes after the replay rules, so --replay with --campaign is told about the replay, whether
    // or not --autoplay is there.
    if (options.campaign && !options.autoplay) {
        return {std::nullopt, "--campaign is the autopilot's; give --autoplay with it"};
    }
    if (options.campaign && (options.battleLevel || options.peakFight)) {
        return {std::nullopt, "--campaign starts at the logo; leave --battle and --peak-fight out"};
    }
    return {options, {}};
}

// Only the program's name is filled in. The limits in the text (levels 1 to 5, planes 1 to 4, the
// most frames and the largest seed) are written out by hand, so changing a check above means
// changing its line here too.
std::string usageText(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "\n"
           "Cirrus Strike, a vertical-scrolling shoot-'em-up.\n"
           "\n"
           "options:\n"
           "  --help            show this text and exit\n"
           "  --version         show the version and exit\n"
           "  --headless        run without a window or sound (simulated 60 Hz clock)\n"
           "  --frames N        stop after N game steps of 1/60 s (at most 2^30) and print a\n"
           "                    summary line\n"
           "  --data-dir DIR    keep settings and saves in DIR (default: the user's data folder)\n"
           "  --assets DIR      look for pictures, sounds and layouts in DIR first\n"
           "  --battle LEVEL    start straight in the battle of LEVEL (1 to 5), for testing\n"
           "  --plane P         fly plane P (1 to 4) in that battle (default: the saved choice)\n"
           "  --renderer NAME   draw with SDL's NAME renderer (software, opengl, opengles2, ...), or\n"
           "                    gles2: the game's own OpenGL ES 2 renderer in an ES context\n"
           "                    instead of the one the game picks; SDL_RENDER_DRIVER does the same\n"
           "  --peak-fight      start in boss 3's heaviest moment, held, for measuring\n"
           "  --frame-times FILE  write each frame's update + draw time (ms) to FILE at exit\n"
           "  --fullscreen      open the window in desktop fullscreen\n"
           "  --window WxH      open the window W x H points large (default: 1280x720)\n"
           "  --verbose         also show the informational log lines on stderr (all lines\n"
           "                    always go to cirrus.log in the data folder)\n"
           "  --record FILE     write the run's replay to FILE (the window always keeps its\n"
           "                    last run as last.replay in the data folder)\n"
           "  --replay FILE     play FILE back, in the window or with --headless, to its end\n"
           "                    (no --frames), on a scratch copy of its save, and check that\n"
           "                    it plays as it was recorded\n"
           "  --autoplay        let the autopilot play, with the keys and touches a player has:\n"
           "                    the --battle level, else from the logo into the battle the\n"
           "                    hangar starts; headless, the run ends with that battle and\n"
           "                    its summary line adds levels_cleared=N resurrections=N\n"
           "  --campaign        with --autoplay: from the logo through every level to the\n"
           "                    statistics of level 5, or until one level is lost 3 times\n"
           "  --seed N          start the random numbers from N (0 to 2^31-1), as a headless\n"
           "                    run started N seconds later would\n"
           "\n"
           "exit codes: 0 done, 1 no display or the window was lost, 2 bad options or a replay\n"
           "file that cannot be played, 3 the --frame-times or --record file not written,\n"
           "4 a replay that went another way than it was recorded\n"
           "\n"
           "keys of the window: F11 or Alt+Enter fullscreen on and off, F3 frame times,\n"
           "F12 a screenshot into the data folder\n";
}

} // namespace host
