#include "tests/support/TestEnvironment.h"

#include "Classes/app/AppDelegate.h"
#include "Classes/app/ProcessState.h"

#include "platform/headless/SceneSummary.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace test_support {

namespace {

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cirrus-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary data folder";
        return {};
    }
    return pattern;
}

} // namespace

TestEnvironment::TestEnvironment()
    : folder(makeTemporaryFolder()), capture(std::make_unique<engine::LogCapture>()) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    savedSearchPaths = files.getSearchPaths();
    savedWritablePath = files.getWritablePath();
    files.setSearchPaths({CIRRUS_TEST_ASSETS_DIR, CIRRUS_TEST_SOURCE_ASSETS_DIR});
    files.setWritablePath(folder.string());

    // What a fresh process starts with, so a test sees the same game alone or after others:
    // the C library's random stream in its unseeded state here, the game's own state below.
    unsigned short unseeded[3] = {0, 0, 0};
    seed48(unseeded);

    // The host installs its renderer and a fresh recording audio backend, and puts the clock
    // at its start time.
    headless = std::make_unique<host::HeadlessHost>(kStartTime);

    // A first run: nothing saved yet, so the data store writes its first-run values; the logo
    // not yet played, the first level's tip not yet shown.
    engine::UserDefault::getInstance().reload();
    resetProcessWideGameState();
}

TestEnvironment::~TestEnvironment() {
    engine::Director& director = engine::Director::getInstance();
    // The scenes go first, while the application, the renderer and the caches still exist.
    director.reset();
    delegate.reset();
    headless.reset();
    director.setFrameSize(engine::Size{1280.0f, 720.0f});

    engine::AnimationCache::getInstance().removeAll();
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::TouchDispatcher::getInstance().reset();
    engine::KeypadDispatcher::getInstance().reset();
    engine::AudioEngine::getInstance().useNullBackend();

    // Nothing unsaved may follow the store into the next test or out to the exit-time write.
    engine::UserDefault::getInstance().reload();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths(savedSearchPaths);
    files.setWritablePath(savedWritablePath);
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

bool TestEnvironment::boot(AppDelegate::LaunchOptions options) {
    if (delegate) {
        ADD_FAILURE() << "the game was booted twice in one test";
        return false;
    }
    delegate = std::make_unique<AppDelegate>(options);
    return headless->launch(*delegate);
}

void TestEnvironment::runScene(engine::Scene* scene) {
    engine::Director::getInstance().runWithScene(scene);
    step();
}

int TestEnvironment::runSeconds(double seconds) {
    return runFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

engine::NullAudioBackend& TestEnvironment::audio() {
    if (engine::NullAudioBackend* recording = headless->getAudio()) {
        return *recording;
    }
    return engine::AudioEngine::getInstance().useNullBackend();
}

engine::Scene* TestEnvironment::runningScene() const {
    return engine::Director::getInstance().getRunningScene();
}

engine::Node* TestEnvironment::runningLayer() const {
    engine::Scene* scene = runningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front();
}

std::string TestEnvironment::runningLayerClass() const {
    return host::runningLayerClassName();
}

} // namespace test_support
