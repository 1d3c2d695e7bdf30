// The `cirrus` program: reads the command line, finds the assets and the data folder, and
// plays the game in a window or headless.

#include "Classes/app/AppDelegate.h"

#include "platform/autopilot/AutoplayRun.h"
#include "platform/desktop/AutopilotHandOver.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/FrameTimeLog.h"
#include "platform/desktop/GameFolders.h"
#include "platform/desktop/LargeBlocks.h"
#include "platform/desktop/RendererChoice.h"
#include "platform/desktop/ReplayRun.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/SceneSummary.h"

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/LogFile.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The exit code of a window run whose `--frame-times` file could not be written.
constexpr int kFrameTimesLost = 3;
// As without a display: the game cannot go on without its window.
constexpr int kWindowLost = 1;

// In the data folder, beside the save.
constexpr const char* kLogFileName = "cirrus.log";

// Every log line of the run goes to the data folder's log file, so what a quiet terminal was
// spared can be read afterwards. Without a data folder there is none (the folder's absence is
// said already); a log that cannot be made is said once, and the game plays on.
std::unique_ptr<engine::LogFile> openLogFile(const std::string& dataFolder) {
    if (dataFolder.empty()) {
        return nullptr;
    }
    // The log is the first thing the run writes there; a folder that cannot be made shows in
    // the log's own failure, and again when the save tries.
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    auto file = std::make_unique<engine::LogFile>(
        (std::filesystem::path(dataFolder) / kLogFileName).string());
    if (!file->isOpen()) {
        engine::log("cirrus: no log file this run: %s", file->error().c_str());
        return nullptr;
    }
    engine::setLogFile(file.get());
    return file;
}

void closeLogFile(std::unique_ptr<engine::LogFile> file) {
    if (!file) {
        return;
    }
    engine::setLogFile(nullptr);
    if (!file->finish()) {
        engine::log("cirrus: the log file was lost: %s", file->error().c_str());
    }
}

void setUpFolders(const host::CommandLine& options, const std::string& data) {
    const std::string program = host::programFolder();
    std::vector<std::string> assets = host::assetSearchPaths(options.assetsDir, program);
    if (!options.assetsDir.empty() && (assets.empty() || assets.front() != options.assetsDir)) {
        engine::log("cirrus: asset folder %s does not exist", options.assetsDir.c_str());
    }
    const std::string installed = host::installedAssetsFolder(program);
    std::error_code ec;
    if (host::isInstalledProgram(program) && !std::filesystem::is_directory(installed, ec)) {
        // An installed program never falls back on the build tree it came from.
        engine::log("cirrus: the installed assets are missing: %s does not exist; pictures and "
                    "sounds will be missing",
                    installed.c_str());
    } else if (assets.empty()) {
        engine::log("cirrus: no asset folder found; pictures and sounds will be missing");
    }
    engine::FileUtils::getInstance().setSearchPaths(std::move(assets));

    if (data.empty()) {
        engine::log("cirrus: no data folder; progress will not be saved");
    }
    engine::FileUtils::getInstance().setWritablePath(data);
}

// The game's state as a replay checks it.
host::StateCheck gameState() {
    const StateDigest digest = AppDelegate::stateDigest();
    host::StateCheck check{digest.digest, {}};
    for (const StateDigest::Group& group : digest.groups) {
        check.groups.push_back({group.name, group.count, group.digest});
    }
    return check;
}

std::unique_ptr<AppDelegate> makeApp(const host::CommandLine& options) {
    return std::make_unique<AppDelegate>(
        AppDelegate::LaunchOptions{options.battleLevel, options.plane, options.peakFight});
}

// Tears the last scene down while the renderer and the sound system still exist, then lets
// the application save and shut the sound down.
void shutDown(std::unique_ptr<AppDelegate>& app) {
    // The scene goes before the application, and both go before the caches below are emptied.
    engine::Director::getInstance().reset();
    app.reset();
    // These singletons are not owned by the run, so they are emptied by hand, in a desktop run
    // before the host closes.
    engine::AnimationCache::getInstance().removeAll();
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::TouchDispatcher::getInstance().reset();
    engine::KeypadDispatcher::getInstance().reset();
}

int runHeadless(const host::CommandLine& options, host::ReplayRun& replay) {
    host::HeadlessHost headless(replay.clockStart());
    replay.startRandomStream();
    std::unique_ptr<AppDelegate> app = makeApp(options);
    replay.attach(headless);
    headless.launch(*app);
    std::unique_ptr<autopilot::Autopilot> pilot =
        autopilot::autopilotFor(options.autoplay, options.campaign);
    if (pilot) {
        autopilot::flyHeadless(headless, *pilot, options.frames);
    } else if (options.frames) {
        // A replay's end may lie beyond what the command line takes.
        const auto frames = static_cast<std::uint64_t>(*options.frames);
        while (headless.getFramesRun() < frames && headless.step()) {
        }
    } else {
        while (headless.step()) {
        }
    }
    replay.stop(headless.getFramesRun());
    if (!replay.diverged()) {
        std::printf("%s%s\n",
                    host::runSummary(headless.getFramesRun(), host::runningLayerClassName(),
                                     app->summaryFields(),
                                     host::digestHex(replay.finalState().digest))
                        .c_str(),
                    autopilot::autopilotSummary(pilot.get()).c_str());
        std::fflush(stdout);
    }
    const int exitCode = replay.finish();
    shutDown(app);
    return exitCode;
}

int runDesktop(const host::CommandLine& options, host::ReplayRun& replay) {
    host::DesktopHost desktop;
    std::string error;
    if (!desktop.open(options.renderer, options.window, options.fullscreen, error)) {
        std::fprintf(stderr,
                     "cirrus: %s\n"
                     "cirrus: no display to play on; run `cirrus --headless` to play without one\n",
                     error.c_str());
        return 1;
    }
    engine::Clock::reset(replay.clockStart());
    replay.startRandomStream();
    std::unique_ptr<AppDelegate> app = makeApp(options);
    replay.attach(desktop);
    std::unique_ptr<autopilot::Autopilot> pilot =
        autopilot::autopilotFor(options.autoplay, options.campaign);
    std::optional<host::AutopilotHandOver> handOver;
    if (pilot) {
        handOver.emplace(desktop, *pilot);
    }
    std::unique_ptr<host::FrameTimeLog> frameTimes;
    if (!options.frameTimesFile.empty()) {
        frameTimes = std::make_unique<host::FrameTimeLog>();
        desktop.keepFrameTimes(frameTimes.get());
    }
    const std::uint64_t frames = desktop.run(*app, options.frames);
    // A measuring run that lost its measurements has failed, whatever else went well.
    int exitCode = desktop.lostItsWindow() ? kWindowLost : 0;
    std::string whyNotWritten;
    if (frameTimes && !frameTimes->writeTo(options.frameTimesFile, &whyNotWritten)) {
        std::fprintf(stderr, "cirrus: cannot write the frame times to %s (%s); %zu frames lost\n",
                     options.frameTimesFile.c_str(), whyNotWritten.c_str(), frameTimes->size());
        exitCode = kFrameTimesLost;
    }
    // The summary is for whoever asked for a counted run (scripts, tests) or watched the
    // autopilot, not for players.
    if ((options.frames || pilot) && !replay.diverged()) {
        std::printf("%s most_texture_swaps=%d most_blend_swaps=%d%s\n",
                    host::runSummary(frames, desktop.getLayerWhenStopped(), app->summaryFields(),
                                     host::digestHex(replay.finalState().digest))
                        .c_str(),
                    desktop.getMostTextureChanges(), desktop.getMostBlendChanges(),
                    autopilot::autopilotSummary(pilot.get()).c_str());
        std::fflush(stdout);
    }
    if (const int replayCode = replay.finish(); exitCode == 0) {
        exitCode = replayCode;
    }
    shutDown(app);
    desktop.close();
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    host::keepLargeBlocksOutOfTheHeap();
    const std::string program = argc > 0 ? argv[0] : "cirrus";
    const host::CommandLineResult parsed =
        host::parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "cirrus: %s\n%s", parsed.error.c_str(),
                     host::usageText(program).c_str());
        return 2;
    }
    const host::CommandLine& options = *parsed.options;
    if (!options.renderer.empty()) {
        const std::string refused =
            host::refuseRendererFlag(options.renderer, host::sdlRenderDrivers());
        if (!refused.empty()) {
            std::fprintf(stderr, "cirrus: %s\n%s", refused.c_str(),
                         host::usageText(program).c_str());
            return 2;
        }
    }
    if (options.help) {
        std::printf("%s", host::usageText(program).c_str());
        return 0;
    }
    if (options.version) {
        std::printf("cirrus %s\n", CIRRUS_VERSION);
        return 0;
    }
    engine::setInfoToStderr(options.verbose);
    // A replay brings its own flags and plays on a scratch data folder of its own.
    std::string refused;
    const std::unique_ptr<host::ReplayRun> replay = host::ReplayRun::prepare(
        options, CIRRUS_VERSION, host::dataFolder(options.dataDir), gameState, refused);
    if (!replay) {
        std::fprintf(stderr, "cirrus: %s\n", refused.c_str());
        return 2;
    }
    const host::CommandLine& played = replay->options();
    const std::string& data = replay->dataFolder();
    std::unique_ptr<engine::LogFile> logFile = openLogFile(data);
    setUpFolders(played, data);
    const int exitCode =
        played.headless ? runHeadless(played, *replay) : runDesktop(played, *replay);
    closeLogFile(std::move(logFile));
    return exitCode;
}
