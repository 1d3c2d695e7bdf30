/*
 * Runs the game on the headless host with a hand-driven clock and a fixed random seed, so that
 * runs start alike. The constructor prepares files, clock and seed before the launch, and each
 * step then goes through the host. All of this is process-wide state, so only one battle can exist
 * at a time.
 */
#include "bench/support/HeadlessBattle.h"

#include "Classes/app/AppDelegate.h"

#include "platform/headless/HeadlessHost.h"

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <cstdlib>
#include <filesystem>

namespace bench {

HeadlessBattle::HeadlessBattle(int level, int plane) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "cirrus-bench-battle";
    // Files left by an earlier run must not carry over into this one.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    files.setWritablePath(data.string() + "/");
    files.setSearchPaths({CIRRUS_BENCH_ASSETS_DIR, CIRRUS_BENCH_SOURCE_ASSETS_DIR});
    engine::Clock::useRealTime(false);
    engine::Clock::reset(engine::TimeStamp{1'700'000'000, 0});
    srand48(1);
    host = std::make_unique<host::HeadlessHost>();
    // The battle benches measure the frame with its drawing, as a window pays for it.
    host->askForPictures(true);
    app = std::make_unique<AppDelegate>(AppDelegate::LaunchOptions{level, plane});
    host->launch(*app);
    host->step();
}

// The director lets go first, while app and host still exist; the shared caches are emptied last.
HeadlessBattle::~HeadlessBattle() {
    engine::Director::getInstance().reset();
    app.reset();
    host.reset();
    engine::AnimationCache::getInstance().removeAll();
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAllTextures();
}

void HeadlessBattle::step() {
    host->step();
}

} // namespace bench
