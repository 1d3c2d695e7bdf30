// The `cirrus` program: reads the command line, finds the assets and the data folder, and
// plays the game in a window or headless.

#include "Classes/app/AppDelegate.h"

#include "platform/autopilot/AutoplayRun.h"
#include "platform/desktop/AutopilotHandOver.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/FrameTimeLog.h"
#include "platform/desktop/GameFolders.h"
#include "platform/desktop/RendererChoice.h"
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

// A seeded run starts its clock the seed's count of seconds after the headless instant and
// seeds the random stream with it, so every seed is a different game that repeats exactly.
engine::TimeStamp seededStart(long seed) {
    return {host::HeadlessHost::kStartTime.seconds + seed, 0};
}

void seedRandomStream(const host::CommandLine& options) {
    if (options.seed) {
        srand48(*options.seed);
    }
}

std::unique_ptr<AppDelegate> makeApp(const host::CommandLine& options) {
    return std::make_unique<AppDelegate>(
        AppDelegate::LaunchOptions{options.battleLevel, options.plane, options.peakFight});
}

// Tears the last scene down while the renderer and the sound system still exist, then lets
// the application save and shut the sound down.
void shutDown(std::unique_ptr<AppDelegate>& app) {
    engine::Director::getInstance().reset();
    app.reset();
    engine::AnimationCache::getInstance().removeAll();
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::TouchDispatcher::getInstance().reset();
    engine::KeypadDispatcher::getInstance().reset();
}

int runHeadless(const host::CommandLine& options) {
    host::HeadlessHost headless(options.seed ? seededStart(*options.seed)
                                             : host::HeadlessHost::kStartTime);
    seedRandomStream(options);
    std::unique_ptr<AppDelegate> app = makeApp(options);
    headless.launch(*app);
    std::unique_ptr<autopilot::Autopilot> pilot =
        autopilot::autopilotFor(options.autoplay, options.campaign);
    if (pilot) {
        autopilot::flyHeadless(headless, *pilot, options.frames);
    } else if (options.frames) {
        // The command line takes at most kMostFrames, which an int holds.
        headless.runFrames(static_cast<int>(*options.frames));
    } else {
        while (headless.step()) {
        }
    }
    std::printf("%s%s\n",
                host::runSummary(headless.getFramesRun(), host::runningLayerClassName(),
                                 app->summaryFields())
                    .c_str(),
                autopilot::autopilotSummary(pilot.get()).c_str());
    std::fflush(stdout);
    shutDown(app);
    return 0;
}

int runDesktop(const host::CommandLine& options) {
    host::DesktopHost desktop;
    std::string error;
    if (!desktop.open(options.renderer, options.window, options.fullscreen, error)) {
        std::fprintf(stderr,
                     "cirrus: %s\n"
                     "cirrus: no display to play on; run `cirrus --headless` to play without one\n",
                     error.c_str());
        return 1;
    }
    if (options.seed) {
        engine::Clock::reset(seededStart(*options.seed));
    }
    seedRandomStream(options);
    std::unique_ptr<AppDelegate> app = makeApp(options);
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
    if (options.frames || pilot) {
        std::printf(
            "%s most_texture_swaps=%d most_blend_swaps=%d%s\n",
            host::runSummary(frames, desktop.getLayerWhenStopped(), app->summaryFields()).c_str(),
            desktop.getMostTextureChanges(), desktop.getMostBlendChanges(),
            autopilot::autopilotSummary(pilot.get()).c_str());
        std::fflush(stdout);
    }
    shutDown(app);
    desktop.close();
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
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
    const std::string data = host::dataFolder(options.dataDir);
    std::unique_ptr<engine::LogFile> logFile = openLogFile(data);
    setUpFolders(options, data);
    const int exitCode = options.headless ? runHeadless(options) : runDesktop(options);
    closeLogFile(std::move(logFile));
    return exitCode;
}
