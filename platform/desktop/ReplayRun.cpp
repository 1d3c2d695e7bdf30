/*
 * Prepares, wires up and closes one run of the game, either recorded or played back. The calls
 * build on each other: prepare fills the replay header or loads it from the file,
 * startRandomStream completes or restores the clock start and random state, attach gives the
 * header to a recorder or player, stop fixes the final state, and finish writes files and picks
 * the exit code. Whether the run is a replay depends only on the replay file named in its command
 * line.
 */
#include "platform/desktop/ReplayRun.h"

#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessHost.h"

#include "engine/base/FileReader.h"
#include "engine/base/FileWriter.h"
#include "engine/base/LibraryRandom.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace host {

namespace {

// The save a run starts from, as the game will read it: none when there is no file or it is
// not a save (the game then starts afresh, as without one).
std::optional<std::string> saveAtStart(const std::string& dataFolder) {
    if (dataFolder.empty()) {
        return std::nullopt;
    }
    const std::string path =
        (std::filesystem::path(dataFolder) / engine::UserDefault::fileName).string();
    std::error_code ec;
    // symlink_status does not follow links, so a link in the save's place counts as no save, as do
    // a folder and a missing file. With the error code passed in, a failed lookup gives a
    // non-regular status instead of throwing.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text = engine::readFileAt<std::string>(path, why);
    // Parsing is only a test here: the text itself is kept, so a replay can put back the same
    // bytes.
    if (!text || text->size() > engine::UserDefault::maxFileSize ||
        !engine::UserDefault::parse(*text)) {
        return std::nullopt;
    }
    return text;
}

ReplayFlags flagsOf(const CommandLine& options) {
    return {options.battleLevel, options.plane, options.peakFight};
}

} // namespace

std::unique_ptr<ReplayRun> ReplayRun::prepare(const CommandLine& commandLine,
                                              const std::string& build,
                                              const std::string& dataFolder, StateDigester digest,
                                              std::string& error) {
    std::unique_ptr<ReplayRun> run(new ReplayRun());
    run->played = commandLine;
    run->digest = std::move(digest);
    // A recording's clock start and random state are still unset after this branch;
    // startRandomStream fills them in.
    if (commandLine.replayFile.empty()) {
        run->data = dataFolder;
        run->replay.build = build;
        run->replay.flags = flagsOf(commandLine);
        run->replay.save = saveAtStart(dataFolder);
        return run;
    }
    ReplayReading reading = readReplayFile(commandLine.replayFile, build);
    if (!reading.replay) {
        error = "replay " + commandLine.replayFile + ": " + reading.error;
        return nullptr;
    }
    run->replay = std::move(*reading.replay);
    // The recorded flags replace the command line's, and the seed is dropped because the file
    // brings its own clock start and random state. The frame count becomes the recorded end: with
    // endStep 600 the run gets 600 frames, whatever --frames said.
    run->played.battleLevel = run->replay.flags.battleLevel;
    run->played.plane = run->replay.flags.plane;
    run->played.peakFight = run->replay.flags.peakFight;
    run->played.seed.reset();
    run->played.frames = static_cast<long>(run->replay.endStep);
    // With the start already set, clockStart() returns it and never reaches the seed or the time
    // of day.
    run->start = run->replay.clockStart;
    if (!run->makeScratchFolder(error)) {
        return nullptr;
    }
    run->data = run->scratchFolder;
    return run;
}

bool ReplayRun::makeScratchFolder(std::string& error) {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "cirrus-replay-XXXXXX").string();
    // The folder lookup's error is tested first, so mkdtemp does not run on a pattern without a
    // temporary folder. mkdtemp writes the name it made over the X's in place.
    if (ec || !mkdtemp(pattern.data())) {
        error = "replay: cannot make a scratch data folder " + pattern;
        return false;
    }
    // Stored before the save is written, so that if writing fails the destructor still finds the
    // folder and removes it.
    scratchFolder = pattern;
    if (!replay.save) {
        return true;
    }
    engine::FileWriter save(
        (std::filesystem::path(scratchFolder) / engine::UserDefault::fileName).string(),
        engine::FileWriter::Mode::CreateNew);
    save.write(*replay.save);
    if (!save.finish()) {
        error = "replay: cannot put the recorded save in the scratch data folder: " + save.error();
        return false;
    }
    return true;
}

ReplayRun::~ReplayRun() {
    // The road's watcher and the host's hooks hold on to these; whoever outlives the run must
    // not call into them.
    recorder.reset();
    player.reset();
    // Empty for a recorded run, whose data folder is the player's own and must not be removed.
    if (!scratchFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder, ignored);
    }
}

// Worked out once and then kept, so the game and the recording's header get the same instant even
// when it came from the time of day. Seed 7 gives kStartTime.seconds + 7, in a window as well as
// headless.
engine::TimeStamp ReplayRun::clockStart() {
    if (!start) {
        if (played.seed) {
            // A seeded run starts its clock the seed's count of seconds after the headless
            // instant, so every seed is a different game that repeats exactly.
            start = engine::TimeStamp{HeadlessHost::kStartTime.seconds + *played.seed, 0};
        } else {
            start = played.headless ? HeadlessHost::kStartTime : engine::Clock::timeOfDay();
        }
    }
    return *start;
}

void ReplayRun::startRandomStream() {
    if (isReplay()) {
        engine::setLibraryRandomState(replay.randomState);
        return;
    }
    if (played.seed) {
        // Seeding has to come before the state is read below, or the recording would hold the
        // state from before the seed. Without a seed the stream's current state is recorded as it
        // stands.
        srand48(*played.seed);
    }
    replay.clockStart = clockStart();
    replay.randomState = engine::libraryRandomState();
}

// Unlike the window's attach, this sets no stopping hook, so stop() has to be called from outside
// for finalState() to be filled in.
void ReplayRun::attach(HeadlessHost& host) {
    if (isReplay()) {
        player = std::make_unique<ReplayPlayer>(
            replay, digest, [&host](const InputEvent& event) { host.deliver(event); });
        // The run ends at the next step; what follows the difference says nothing more.
        player->whenDiverged([] { engine::Director::getInstance().end(); });
        host.feedFrom(player.get());
    } else if (!played.recordFile.empty()) {
        recorder = std::make_unique<ReplayRecorder>(replay, digest);
        host.watchSteps([this](std::uint64_t steps) { recorder->afterStep(steps); });
    }
}

void ReplayRun::attach(DesktopHost& host) {
    if (isReplay()) {
        player = std::make_unique<ReplayPlayer>(
            replay, digest, [&host](const InputEvent& event) { host.deliver(event); });
        player->whenDiverged([] { engine::Director::getInstance().end(); });
        host.feedFrom(player.get());
    } else {
        // The window always records: its last run is kept for a bug report.
        recorder = std::make_unique<ReplayRecorder>(replay, digest);
        host.watchSteps([this](std::uint64_t steps) { recorder->afterStep(steps); });
    }
    // The hooks given to the host capture this run, so it must still exist whenever the host calls
    // them.
    host.whenStopping([this](std::uint64_t steps) { stop(steps); });
}

void ReplayRun::stop(std::uint64_t stepsRun) {
    if (stopped) {
        return;
    }
    stopped = true;
    if (player) {
        ended = player->finish(stepsRun);
    } else if (recorder) {
        ended = recorder->finish().end;
    } else {
        // With neither recorder nor player the state is digested on the spot, so the game's state
        // must still be standing.
        ended = digest();
    }
}

int ReplayRun::finish() {
    if (player) {
        // A divergence decides the exit code of a replay, and a replay writes no recording.
        if (player->divergence()) {
            std::fprintf(stderr, "cirrus: replay %s: %s\n", played.replayFile.c_str(),
                         player->divergenceLine().c_str());
            return kReplayDiverged;
        }
        return 0;
    }
    if (!recorder) {
        return 0;
    }
    const Replay& recorded = recorder->finish();
    int exitCode = 0;
    std::string why;
    if (!played.recordFile.empty() && !writeReplayFile(played.recordFile, recorded, why)) {
        std::fprintf(stderr, "cirrus: cannot write the replay to %s (%s)\n",
                     played.recordFile.c_str(), why.c_str());
        // No return here: a window run whose --record file failed still goes on to keep its last
        // replay, then exits with kRecordLost.
        exitCode = kRecordLost;
    }
    // This copy is an extra: failing to write it is logged but leaves the exit code alone. Without
    // a data folder it is skipped.
    if (!played.headless && !data.empty()) {
        const std::string last = (std::filesystem::path(data) / kLastReplayName).string();
        if (!writeReplayFile(last, recorded, why)) {
            engine::log("cirrus: the run's replay could not be kept as %s (%s)", last.c_str(),
                        why.c_str());
        }
    }
    return exitCode;
}

} // namespace host
