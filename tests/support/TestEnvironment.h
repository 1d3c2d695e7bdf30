#pragma once

#include "Classes/app/AppDelegate.h"

#include "platform/headless/HeadlessHost.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Vec2.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>


namespace engine {
class Node;
class NullAudioBackend;
class NullRenderer;
class Scene;
} // namespace engine

namespace test_support {

// The engine booted headless for one test, and put back afterwards.
//
// While it lives: a null renderer and the recording null audio backend; a fresh, empty data
// folder (the settings store and the data store start as on a first run); assets found in the
// build tree's generated assets, then the source tree's assets/; the clock at a fixed start
// time, 1/60 s per step; every engine log line captured. When it goes, the running scene, the
// application, the caches, the input dispatchers and the folders are put back as they were,
// and the data folder is deleted.
class TestEnvironment {
public:
    // Every test starts its clock at the same instant: the headless host's.
    static constexpr engine::TimeStamp kStartTime = host::HeadlessHost::kStartTime;
    static constexpr double kFrameSeconds = host::HeadlessHost::kStepSeconds;

    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // ---- Starting ----
    // Launches the game as the desktop does (AppDelegate: design size, 60 Hz, logo first, or
    // the battle the options ask for). The first scene is on stage after the first step.
    bool boot(AppDelegate::LaunchOptions options = {});
    // Runs `scene` as the first scene and steps once, so it is on stage when this returns.
    void runScene(engine::Scene* scene);
    AppDelegate* app() { return delegate.get(); }

    // ---- Time: every step is 1/60 s ----
    bool step() { return headless->step(); }
    int runFrames(int count) { return headless->runFrames(count); }
    // As many steps as make `seconds` (rounded to the nearest step).
    int runSeconds(double seconds);

    // ---- Input, in design coordinates ----
    void tap(engine::Vec2 location, int id = 0) { headless->tap(location, id); }
    void touchBegan(int id, engine::Vec2 location) { headless->touchBegan(id, location); }
    void touchMoved(int id, engine::Vec2 location) { headless->touchMoved(id, location); }
    void touchEnded(int id, engine::Vec2 location) { headless->touchEnded(id, location); }
    // Arrow codes: pressed 5 left, 6 up, 7 right, 8 down; released 9..12.
    void arrowPressed(int code) { headless->arrowPressed(code); }
    void arrowReleased(int code) { headless->arrowReleased(code); }
    void centerPressed() { headless->centerPressed(); }
    void enterPressed() { headless->enterPressed(); }
    void backPressed() { headless->backPressed(); }

    // ---- What happened ----
    host::HeadlessHost& host() { return *headless; }
    engine::NullRenderer& renderer() { return headless->getRenderer(); }
    // The recorded audio calls. A test that swapped the backend gets a fresh recording one.
    engine::NullAudioBackend& audio();
    const engine::LogCapture& log() const { return *capture; }
    engine::LogCapture& log() { return *capture; }
    const std::filesystem::path& dataFolder() const { return folder; }

    engine::Scene* runningScene() const;
    // The running scene's layer (every screen is a scene holding one layer), or null.
    engine::Node* runningLayer() const;
    template <typename T> T* runningLayerAs() const { return dynamic_cast<T*>(runningLayer()); }
    // "CMainUILayer", "none" without a scene, "empty" for a scene without a layer.
    std::string runningLayerClass() const;

private:
    std::filesystem::path folder;
    std::vector<std::string> savedSearchPaths;
    std::string savedWritablePath;
    std::unique_ptr<engine::LogCapture> capture;
    std::unique_ptr<host::HeadlessHost> headless;
    std::unique_ptr<AppDelegate> delegate;
};

} // namespace test_support
