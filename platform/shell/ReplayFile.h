#pragma once

#include "platform/shell/InputEvent.h"
#include "platform/shell/StateCheck.h"

#include "engine/base/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A replay: everything a run of the game was started with and given, enough to play it again
// exactly, and checks of where the game stood along the way. It is a small text file, one
// record a line:
//
//   cirrus-replay 1                  the format and its version
//   build 0.1.0                      the game that recorded it (CIRRUS_VERSION)
//   clock 1700000000 0               the game clock's start: seconds, microseconds
//   random 1234abcd330e              the lrand48 state at the start, 48 bits in hex
//   flags battle=1 plane=none peak-fight=0
//   save {%22musicOff%22:false,...}  settings.json as it was ("none": there was none), every
//                                    byte outside printable ASCII, the space and '%' as %HH
//   120 press 5                      an input, after the count of steps run before it
//   300 touch-began 1 640.5 360.25   touches: id, design x and y ("%.9g": reads back exact)
//   check 300 <digest> data=1:<digest> random=1:<digest> ...
//   end 6000 <digest> data=1:<digest> ...
//
// Inputs: press CODE and release CODE (the arrows' codes, 5..8 and 9..12), centre, enter,
// back, touch-began/touch-moved/touch-ended ID X Y, background, foreground, surface-lost.
// A check is the game's state right after its step ran, before that step's inputs; one comes
// every kReplayCheckEvery steps. The end line is the last: the steps of the whole run and the
// state it ended in, after every input; a file without it was cut short.
inline constexpr int kReplayFormatVersion = 1;
inline constexpr std::uint64_t kReplayCheckEvery = 300;

// What the command line gave that changes the game itself. The autopilot's inputs are in the
// file like a player's, so a replay needs no autopilot; the seed is in the clock and random
// lines; --frames is the end line.
struct ReplayFlags {
    std::optional<int> battleLevel; // 1..5
    std::optional<int> plane;       // 1..4, only with a battle
    bool peakFight = false;         // never with a battle
    bool operator==(const ReplayFlags&) const = default;
};

struct ReplayInput {
    std::uint64_t step = 0; // steps run before it was delivered
    InputEvent event;
    bool operator==(const ReplayInput&) const = default;
};

struct ReplayCheck {
    std::uint64_t step = 0; // steps run when it was taken
    StateCheck state;
    bool operator==(const ReplayCheck&) const = default;
};

struct Replay {
    std::string build;
    engine::TimeStamp clockStart;
    std::uint64_t randomState = 0;
    ReplayFlags flags;
    // The save's bytes; unset: the run started without one.
    std::optional<std::string> save;
    std::vector<ReplayInput> inputs; // in the order they were delivered
    std::vector<ReplayCheck> checks; // by step, one a step at most
    std::uint64_t endStep = 0;
    StateCheck end;
    bool operator==(const Replay&) const = default;
};

// The file's text.
std::string writeReplay(const Replay& replay);

struct ReplayReading {
    std::optional<Replay> replay;
    std::string error; // one line, with the line number when a line is at fault
};

// Reads a replay of format version kReplayFormatVersion recorded by build `build`. Refused,
// with the reason: an empty text, another format or version, another build, a header line
// missing or out of place, a save that is not one the game would read, a line that is not an
// input, a check or the end, steps that go back, an input or check after the end's step, a
// missing end line, anything after it, and a last line cut short (no line end).
ReplayReading readReplay(std::string_view text, const std::string& build);

// The same from a file; a file that cannot be read or is larger than any replay is refused.
ReplayReading readReplayFile(const std::string& path, const std::string& build);

// Writes the file whole through FileWriter's Replace mode: an old file there stays until the
// new one is complete. False, with the reason in `error`, when it could not be written.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string& error);

// The largest replay file read: hours of play; a level is tens of kilobytes.
inline constexpr std::size_t kMostReplayBytes = 64 * 1024 * 1024;

} // namespace host
