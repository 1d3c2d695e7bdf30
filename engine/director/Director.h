#pragma once

#include "engine/action/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/NodeRuntime.h"

#include <cstdint>

namespace engine {

class Renderer;
class Scene;

enum class ResolutionPolicy { ExactFit };

// Runs the scenes and the frame loop.
//
// One frame (`mainLoop`): apply a pending scene switch; unless paused, run the scheduler
// (actions first, then per-frame updates in scheduling order); draw; drain the autorelease pool.
//
// Nodes see the director only through the NodeRuntime it installs when it is made: its
// scheduler, its action manager and the design size.
class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler() { return scheduler; }
    ActionManager& getActionManager() { return actionManager; }

    // Both take effect at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene.get(); }

    // Paused: no update and no action runs; input still arrives and frames are still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused; }

    // Ends the application: the running scene is torn down on the next frame.
    void end();
    bool hasEnded() const { return ended; }

    // Stopped animation: the host stops stepping frames (the app is in the background).
    void stopAnimation() { animating = false; }
    void startAnimation() { animating = true; }
    bool isAnimating() const { return animating; }

    void setAnimationInterval(double seconds) { animationInterval = seconds; }
    double getAnimationInterval() const { return animationInterval; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size (1280 x 720 for the game).
    Size getWinSize() const { return runtime.getDesignSize(); }
    Size getVisibleSize() const { return runtime.getDesignSize(); }
    // The window's size in pixels.
    void setFrameSize(const Size& pixels) { frameSize = pixels; }
    Size getFrameSize() const { return frameSize; }
    // Window pixels (y down, origin top left) -> design coordinates (y up, origin bottom left).
    Vec2 convertToDesign(Vec2 windowPixel) const;

    // The drawing backend; null until the host attaches one.
    void setRenderer(Renderer* r);
    Renderer* getRenderer() const { return renderer; }
    // Hands the renderer again what the director set on it when it was attached: the design
    // area it stretches over the output. A backend that rebuilt its device after losing its
    // drawing surface starts without it.
    void restoreRenderDefaults();

    // `draw` false skips the drawing (steps that catch up with real time are not shown).
    void mainLoop(double dt, bool draw = true);
    std::uint64_t getTotalFrames() const { return totalFrames; }
    // Draws the running scene again as it stands, with no step and no frame counted: for a
    // display that must be handed a whole picture every frame (a GL surface keeps nothing of
    // the last one after it is shown) when no game step was due.
    void redraw() { drawScene(); }

    // What the last frame cost in real time, for a host's frame-time display: the update of
    // the last step, and the last draw (which includes handing the frame to the backend).
    struct FrameTimes {
        double updateSeconds = 0.0;
        double drawSeconds = 0.0;
    };
    const FrameTimes& getLastFrameTimes() const { return lastFrameTimes; }

    // Back to a fresh director: no scene, no timers, no actions, nothing pending (tests).
    void reset();

private:
    Director();
    void applyPendingScene();
    void purge();
    void drawScene();

    Scheduler scheduler;
    ActionManager actionManager;
    // Holds the design size too, so scenes and layers read the same one as the director.
    NodeRuntime runtime{scheduler, actionManager, Size{1280.0f, 720.0f}};
    RefPtr<Scene> runningScene;
    RefPtr<Scene> nextScene;
    Renderer* renderer = nullptr;
    Size frameSize{1280.0f, 720.0f};
    double animationInterval = 1.0 / 60.0;
    std::uint64_t totalFrames = 0;
    FrameTimes lastFrameTimes;
    bool paused = false;
    bool animating = true;
    bool ended = false;
    bool purgeRequested = false;
};

} // namespace engine
