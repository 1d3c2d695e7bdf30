/*
 * Drives the frames: mainLoop() handles a requested end first, then switches scenes, updates,
 * draws and drains the autorelease pool. replaceScene() and end() only leave a request behind, so
 * the old scene is not torn down in the middle of its own update. Scenes are owned through RefPtr,
 * while the renderer is a plain pointer that may be null.
 */
#include "engine/director/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <chrono>

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the scheduler.
    static Director* instance = new Director();
    return *instance;
}

Director::Director() {
    scheduler.addSystemStep([this](double dt) { actionManager.update(dt); });
    NodeRuntime::install(&runtime);
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (scene) {
        // A second call before the next frame replaces the first request; a null scene leaves it
        // standing.
        nextScene = scene;
    }
}

void Director::pause() { paused = true; }

void Director::resume() { paused = false; }

void Director::end() { purgeRequested = true; }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    runtime.setDesignSize(Size{width, height});
    if (renderer) {
        renderer->setDesignSize(runtime.getDesignSize());
    }
}

Vec2 Director::convertToDesign(Vec2 windowPixel) const {
    // For a 1280 x 720 design in a 640 x 360 window both scales are 2, so pixel (100, 50) becomes
    // (200, 720 - 100) = (200, 620). A frame side of zero falls back to scale 1.
    const Size designSize = runtime.getDesignSize();
    const float sx = frameSize.width > 0 ? designSize.width / frameSize.width : 1.0f;
    const float sy = frameSize.height > 0 ? designSize.height / frameSize.height : 1.0f;
    return {windowPixel.x * sx, designSize.height - windowPixel.y * sy};
}

void Director::setRenderer(Renderer* r) {
    renderer = r;
    restoreRenderDefaults();
}

void Director::restoreRenderDefaults() {
    if (renderer) {
        renderer->setDesignSize(runtime.getDesignSize());
    }
}

void Director::applyPendingScene() {
    if (!nextScene) {
        return;
    }
    // The member is emptied before any scene code runs, so a replaceScene() made from onExit() or
    // onEnter() is kept for the next frame.
    RefPtr<Scene> incoming = std::move(nextScene);
    nextScene = nullptr;
    if (runningScene) {
        // This local reference keeps the scene alive through its teardown, while getRunningScene()
        // already answers null.
        RefPtr<Scene> outgoing = std::move(runningScene);
        runningScene = nullptr;
        outgoing->onExit();
        outgoing->cleanup();
    }
    runningScene = incoming;
    runningScene->onEnter();
}

void Director::purge() {
    purgeRequested = false;
    nextScene = nullptr;
    if (runningScene) {
        RefPtr<Scene> outgoing = std::move(runningScene);
        runningScene = nullptr;
        outgoing->onExit();
        outgoing->cleanup();
    }
    // From here on mainLoop() returns before any scene switch, update or draw, until reset()
    // clears the flag.
    ended = true;
}

void Director::drawScene() {
    if (!renderer) {
        return;
    }
    renderer->beginFrame(Color4B{0, 0, 0, 255});
    if (runningScene) {
        runningScene->visit(*renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
    }
    renderer->endFrame();
}

void Director::mainLoop(double dt, bool draw) {
    if (purgeRequested) {
        purge();
    }
    if (ended) {
        AutoreleasePool::getInstance().clear();
        return;
    }
    applyPendingScene();
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    const Clock::time_point start = Clock::now();
    if (!paused) {
        scheduler.update(dt);
    }
    const Clock::time_point updated = Clock::now();
    lastFrameTimes.updateSeconds = Seconds(updated - start).count();
    // A step that is not drawn leaves drawSeconds from the last drawn one.
    if (draw) {
        drawScene();
        lastFrameTimes.drawSeconds = Seconds(Clock::now() - updated).count();
    }
    AutoreleasePool::getInstance().clear();
    ++totalFrames;
}

void Director::reset() {
    // A fresh director is the one nodes run on, also for the scene torn down here.
    NodeRuntime::install(&runtime);
    nextScene = nullptr;
    if (runningScene) {
        RefPtr<Scene> outgoing = std::move(runningScene);
        runningScene = nullptr;
        outgoing->onExit();
        outgoing->cleanup();
    }
    AutoreleasePool::getInstance().clear();
    // Comes after the scene's teardown, so timers its exit handlers add are dropped as well.
    scheduler.unscheduleAll();
    actionManager.removeAllActions();
    paused = false;
    animating = true;
    ended = false;
    purgeRequested = false;
    totalFrames = 0;
    runtime.setDesignSize(Size{1280.0f, 720.0f});
    animationInterval = 1.0 / 60.0;
}

} // namespace engine
