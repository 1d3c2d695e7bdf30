#pragma once

#include "platform/desktop/CommandLine.h"
#include "platform/shell/ReplayFile.h"
#include "platform/shell/ReplayPlayer.h"
#include "platform/shell/ReplayRecorder.h"
#include "platform/shell/StateCheck.h"

#include "engine/base/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace host {

class DesktopHost;
class HeadlessHost;

// The exit code of a replay that went another way than it was recorded.
inline constexpr int kReplayDiverged = 4;
// The exit code of a run whose --record file could not be written (as for --frame-times).
inline constexpr int kRecordLost = 3;
// What the window keeps of its last run, in the data folder, for a bug report.
inline constexpr const char* kLastReplayName = "last.replay";

// One run of the game as a replay sees it: either recorded (every run is: headless with
// --record, the window always) or played back from a replay file (--replay).
//
// A recorded run starts its clock and random stream as the command line says and keeps the
// save it started from. A played-back run takes all of that from the file instead: the flags,
// the clock start, the random state, and a scratch data folder holding the recorded save, so the
// player's own data folder is never read nor written; the folder goes when the run does.
//
// main() prepares it before anything of the game exists, the host's run function starts and
// attaches it, and it is stopped when the run stops (before the scene is torn down), then
// finished.
class ReplayRun {
public:
    // Null, with the one-line reason in `error`, for a replay file that cannot be played
    // (unreadable, another format version or build, damaged, a save the game would not read)
    // or a scratch folder that cannot be made. `dataFolder` is the player's (empty: none).
    static std::unique_ptr<ReplayRun> prepare(const CommandLine& commandLine,
                                              const std::string& build,
                                              const std::string& dataFolder, StateDigester digest,
                                              std::string& error);
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // The flags the game is played with: the command line's, or for a replay its own, with
    // --frames at its end.
    const CommandLine& options() const { return played; }
    // Where the game keeps its save and log this run.
    const std::string& dataFolder() const { return data; }
    bool isReplay() const { return !played.replayFile.empty(); }

    // Where the game clock starts (a window run without --seed: the time of day, taken once).
    engine::TimeStamp clockStart();
    // Seeds or restores the random stream; once the host exists, before the game launches.
    void startRandomStream();

    // Wires the recorder or the player to the host's steps, its input and its stop.
    void attach(HeadlessHost& host);
    void attach(DesktopHost& host);

    // The run stopped after `stepsRun` steps: the end of the recording, or the replay's last
    // inputs and its last comparison. Only the first call counts.
    void stop(std::uint64_t stepsRun);
    // The state the game ended in (after stop).
    const StateCheck& finalState() const { return ended; }
    bool diverged() const { return player && player->divergence().has_value(); }

    // Writes the recording (--record FILE; the window's last.replay), or says where the
    // replay went another way. Returns the run's exit code: 0, kRecordLost or kReplayDiverged.
    int finish();

private:
    ReplayRun() = default;
    bool makeScratchFolder(std::string& error);

    CommandLine played;
    std::string data;
    StateDigester digest;
    std::optional<engine::TimeStamp> start;

    Replay replay; // the file played, or the header of the one recorded
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    std::string scratchFolder; // a replay's data folder, removed at the end
    bool stopped = false;
    StateCheck ended;
};

} // namespace host
