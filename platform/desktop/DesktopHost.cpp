#include "platform/desktop/DesktopHost.h"

#include "platform/desktop/FrameOverlay.h"
#include "platform/desktop/FrameTimeLog.h"
#include "platform/desktop/GlProbe.h"
#include "platform/desktop/PreciseSleep.h"
#include "platform/desktop/QuietAlsa.h"
#include "platform/desktop/RendererChoice.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/WindowKeys.h"
#include "platform/headless/SceneSummary.h"
#include "platform/shell/GameInput.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/SdlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace host {

namespace {

// How long the game sleeps between looks at its events while in the background.
constexpr Uint32 kBackgroundPollMs = 50;

} // namespace

DesktopHost::DesktopHost() = default;

DesktopHost::~DesktopHost() {
    close();
}

bool DesktopHost::open(const std::string& rendererFlag, std::optional<WindowSize> windowSize,
                       bool fullscreen, std::string& error) {
    const bool gles = rendererFlag == kGles2Renderer;
    const char* environment = std::getenv("SDL_RENDER_DRIVER");
    // Before SDL starts here: the OpenGL probe runs in a child that starts its own.
    const RendererChoice choice =
        gles ? RendererChoice{}
             : chooseRenderer(RendererRequest{rendererFlag, environment ? environment : "",
                                              sdlRenderDrivers()},
                              probeGlRenderer);
    if (!choice.driver.empty()) {
        // The choice has weighed the environment already (the command line outranks it, a name
        // SDL lacks is passed over), so it overrides the variable, which SDL would read first.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, choice.driver.c_str(), SDL_HINT_OVERRIDE);
    }
    if (gles) {
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    }
    if (choice.windowSurface) {
        // At normal priority, so SDL_FRAMEBUFFER_ACCELERATION in the environment still rules.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Touch screens are read as fingers; SDL must not also report them as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    sdlStarted = true;
    // With no display SDL falls back to drawing off screen, where no one would see the game.
    // Someone who asks for such a driver (SDL_VIDEODRIVER) gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display found (SDL fell back to its '" + driver + "' video driver)";
        return false;
    }
    // High-DPI: the window is sized in points, the renderer draws every pixel of it (the
    // letterbox reads the renderer's output size), and input stays in points (the frame size).
    const WindowSize size = windowSize.value_or(WindowSize{1280, 720});
    window = SDL_CreateWindow(
        "Cirrus Strike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (gles ? SDL_WINDOW_OPENGL : 0) |
            (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    windowLoss.watch(window);
    if (gles) {
        if (!openGles(error)) {
            return false;
        }
        engine::log("desktop: drawing with the game's OpenGL ES 2 renderer on %s (%s) on the %s "
                    "video driver",
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    vsyncOffered ? "with vsync" : "no vsync", driver.c_str());
    } else if (!openSdlRenderer(choice, driver, error)) {
        return false;
    }
    updateFrameSize();

    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log("desktop: no gamepad support: %s", SDL_GetError());
    }
    // Without a sound device this logs and plays silently.
    quietAlsaErrors();
    engine::AudioEngine::getInstance().useSdlMixerBackend();
    return true;
}

bool DesktopHost::openSdlRenderer(const RendererChoice& choice, const std::string& driver,
                                  std::string& error) {
    sdlRenderer = SDL_CreateRenderer(
        window, -1, choice.windowSurface ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC);
    std::string reason = choice.reason;
    if (!sdlRenderer) {
        reason = "no " +
                 (choice.driver.empty() ? std::string("vsync") : "'" + choice.driver + "'") +
                 " renderer: " + SDL_GetError();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    const bool inSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const bool straightIntoWindow =
        inSoftware && !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE);
    // SDL's software renderer names vsync for the GL texture it may present through; drawn
    // straight into the window, nothing waits for the display.
    vsyncOffered = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !straightIntoWindow;
    engine::log("desktop: drawing with SDL's %s renderer%s%s (%s) on the %s video driver",
                info.name ? info.name : "unknown",
                straightIntoWindow ? " straight into the window"
                                   : (inSoftware ? " through a window texture" : ""),
                vsyncOffered ? " with vsync" : "", reason.c_str(), driver.c_str());
    renderer = std::make_unique<engine::SdlRenderer>(sdlRenderer);
    // A window of another shape than the game's shows the game undistorted, between bars.
    renderer->keepDesignShape(true);
    renderer->setBeforePresent([this](SDL_Renderer* target) { beforePresent(target); });
    engine::Director::getInstance().setRenderer(renderer.get());
    return true;
}

bool DesktopHost::openGles(std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        error = std::string("cannot make an OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    vsyncOffered = SDL_GL_SetSwapInterval(1) == 0;
    glesRenderer = std::make_unique<engine::GlesRenderer>();
    glesRenderer->keepDesignShape(true);
    glesRenderer->setAfterFrame([this] { SDL_GL_SwapWindow(window); });
    engine::Director::getInstance().setRenderer(glesRenderer.get());
    return true;
}

std::uint64_t DesktopHost::framesShown() const {
    return glesRenderer ? glesRenderer->getFramesDrawn() : renderer->getFramesPresented();
}

void DesktopHost::redrawNextFrame() {
    // The GL renderer draws every frame whole anyway.
    if (renderer) {
        renderer->redrawNextFrame();
    }
}

void DesktopHost::dropDeviceState() {
    if (renderer) {
        renderer->onDeviceReset();
    }
    if (glesRenderer) {
        // SDL keeps the window's context; what a replay's lost surface asks is that every
        // texture is made again, as after a real loss.
        glesRenderer->onContextLost();
    }
}

void DesktopHost::close() {
    gamepads.closeAll();
    engine::Director& director = engine::Director::getInstance();
    if (renderer && director.getRenderer() == renderer.get()) {
        director.setRenderer(nullptr);
    }
    if (glesRenderer && director.getRenderer() == glesRenderer.get()) {
        director.setRenderer(nullptr);
    }
    renderer.reset();
    glesRenderer.reset();
    if (glContext) {
        SDL_GL_DeleteContext(glContext);
        glContext = nullptr;
    }
    if (sdlRenderer) {
        SDL_DestroyRenderer(sdlRenderer);
        sdlRenderer = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
        windowLoss.settle();
    }
    if (sdlStarted) {
        SDL_Quit();
        sdlStarted = false;
    }
}

std::uint64_t DesktopHost::run(engine::Application& application, std::optional<long> maxFrames) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    app = &application;
    engine::Director& director = engine::Director::getInstance();
    app->run();

    FramePacer pacer(vsyncOffered);
    sharpenThisThreadsSleeps();
    Clock::time_point last = Clock::now();
    // The last present, and whether every frame since was presented too: only an unbroken
    // run of presents tells whether the present or the sleep kept the beat.
    bool presentedBefore = false;
    Clock::time_point lastPresent = last;
    double sleptSincePresent = 0.0;
    bool unbroken = true;
    SDL_Event event;
    while (!director.hasEnded()) {
        if (maxFrames && stepsRun >= static_cast<std::uint64_t>(*maxFrames)) {
            break;
        }
        if (!director.isAnimating()) {
            // In the background: look for events a few times a second, and owe no time for
            // the pause when the game comes back. Not SDL_WaitEvent: while it waits, SDL wakes
            // itself through the window, and on a window another program destroyed that
            // request fails where no error handler of ours can take it, ending the process.
            SDL_Delay(kBackgroundPollMs);
            while (SDL_PollEvent(&event)) {
                handleEvent(event);
            }
            noticeLostWindow();
            fixedStep.reset();
            last = Clock::now();
            presentedBefore = false;
            continue;
        }
        while (SDL_PollEvent(&event)) {
            handleEvent(event);
        }
        noticeLostWindow();
        if (director.hasEnded()) {
            break;
        }
        const Clock::time_point now = Clock::now();
        int steps = fixedStep.advance(Seconds(now - last).count());
        last = now;
        if (maxFrames) {
            const auto left = static_cast<std::uint64_t>(*maxFrames) - stepsRun;
            steps =
                static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(steps), left));
        }
        if (steps == 0) {
            // Nothing is due: sleep until the next step is, never spin.
            const double untilDue = FixedStep::kStepSeconds - fixedStep.getOwedSeconds();
            sleptSincePresent += waitPrecisely(pacer, pacer.planWait(untilDue));
            continue;
        }
        const std::uint64_t presentsBefore = framesShown();
        runSteps(steps);
        if (framesShown() == presentsBefore) {
            unbroken = false;
            continue;
        }
        const Clock::time_point presented = Clock::now();
        if (presentedBefore && unbroken) {
            const FramePacer::Beat before = pacer.getBeat();
            pacer.recordPresentedFrame(Seconds(presented - lastPresent).count(), sleptSincePresent);
            if (before == FramePacer::Beat::Learning && pacer.getBeat() != before) {
                engine::logInfo(pacer.getBeat() == FramePacer::Beat::Display
                                    ? "desktop: the display's vsync paces the frames"
                                    : "desktop: the display does not wait for vsync; a precise "
                                      "sleep paces the frames");
            }
        }
        lastPresent = presented;
        presentedBefore = true;
        sleptSincePresent = 0.0;
        unbroken = true;
    }
    if (!director.hasEnded()) {
        layerWhenStopped = runningLayerClassName();
    }
    // A game that ended itself has let its scene go already, as it does in any replay of it.
    noteStop();
    app = nullptr;
    return stepsRun;
}

void DesktopHost::runSteps(int steps) {
    engine::Director& director = engine::Director::getInstance();
    const FrameTimeLog::Clock::time_point start =
        frameTimes ? FrameTimeLog::Clock::now() : FrameTimeLog::Clock::time_point{};
    for (int i = 0; i < steps && !director.hasEnded() && director.isAnimating(); ++i) {
        // Steps that catch up with real time are not drawn: only the last one of the frame is
        // shown, and with vsync every drawn frame waits for the screen.
        const bool draw = i == steps - 1;
        if (draw && overlayShown) {
            // The overlay's numbers change every frame: it is shown even if the game is still.
            redrawNextFrame();
        }
        if (inputSource) {
            inputSource->beforeStep(stepsRun);
            if (director.hasEnded() || !director.isAnimating()) {
                break;
            }
        }
        engine::Clock::advance(FixedStep::kStepSeconds);
        director.mainLoop(FixedStep::kStepSeconds, draw);
        ++stepsRun;
        if (stepWatcher) {
            stepWatcher(stepsRun);
        }
        if (draw) {
            const engine::StateChanges changes =
                director.getRenderer() ? director.getRenderer()->getStateChangesLastFrame()
                                       : engine::StateChanges{};
            mostTextureChanges = std::max(mostTextureChanges, changes.textures);
            mostBlendChanges = std::max(mostBlendChanges, changes.blends);
        }
    }
    if (frameTimes) {
        frameTimes->record(start, FrameTimeLog::Clock::now());
    }
}

void DesktopHost::handleEvent(const SDL_Event& event) {
    if (windowLost) {
        return;
    }
    if (windowLoss.isLost(event)) {
        endForLostWindow();
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        // The window was closed: the director tears the running scene down at once.
        layerWhenStopped = runningLayerClassName();
        noteStop();
        engine::Director::getInstance().end();
        engine::Director::getInstance().mainLoop(0.0);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepads.handleEvent(event);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        if (!inputSource) {
            gamepads.handleEvent(event);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (!inputSource) {
            pointers.handle(event);
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (renderer) {
            renderer->onDeviceReset();
        }
        deliverInput({InputEvent::Kind::SurfaceLost});
        break;
    default:
        break;
    }
}

void DesktopHost::noteStop() {
    if (!stopNoted) {
        stopNoted = true;
        if (onStopping) {
            onStopping(stepsRun);
        }
    }
}

void DesktopHost::deliver(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::SurfaceLost) {
        dropDeviceState();
    }
    deliverInput(event);
}

void DesktopHost::noticeLostWindow() {
    // X can refuse a request on the window before its destruction is read as an event.
    if (!windowLost && windowLoss.isLost()) {
        endForLostWindow();
    }
}

void DesktopHost::endForLostWindow() {
    // Nothing can bring the window back, and in the background the game would wait for it
    // forever: it ends as a closed window does, so the game saves on the way out.
    windowLost = true;
    engine::log("desktop: another program destroyed the game's window; the game saves and quits");
    layerWhenStopped = runningLayerClassName();
    noteStop();
    engine::Director::getInstance().end();
    engine::Director::getInstance().mainLoop(0.0);
}

void DesktopHost::handleWindowEvent(const SDL_WindowEvent& event) {
    if ((event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SHOWN ||
         event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED ||
         event.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        // The window's pixels may be gone: the still picture must be drawn again.
        redrawNextFrame();
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
        windowShown = true;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        windowShown = false;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        windowMinimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        windowMinimised = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        windowFocused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        windowFocused = false;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        updateFrameSize();
        return;
    default:
        return;
    }
    updateForeground();
}

void DesktopHost::updateForeground() {
    if (!app || inputSource) {
        return;
    }
    // Only real changes go down the road, so a recording holds each change once.
    const bool foreground = windowShown && !windowMinimised && windowFocused;
    if (app->hasLaunched() && foreground == app->isInBackground()) {
        deliverInput({foreground ? InputEvent::Kind::Foreground : InputEvent::Kind::Background});
    }
}

void DesktopHost::updateFrameSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (glesRenderer) {
        int pixelsWide = 0;
        int pixelsHigh = 0;
        SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
        glesRenderer->setOutputSize(pixelsWide, pixelsHigh);
    }
    if (width > 0 && height > 0) {
        engine::Director::getInstance().setFrameSize(
            engine::Size{static_cast<float>(width), static_cast<float>(height)});
    }
}

bool DesktopHost::handleWindowKey(const SDL_KeyboardEvent& event) {
    const std::optional<WindowKey> key = windowKeyFor(event.keysym.sym, event.keysym.mod);
    if (!key) {
        return false;
    }
    // Acted on when pressed; the release (of Alt+Enter's Enter too) never reaches the game.
    if (event.type != SDL_KEYDOWN || event.repeat != 0) {
        return true;
    }
    switch (*key) {
    case WindowKey::ToggleFullscreen:
        toggleFullscreen();
        break;
    case WindowKey::FrameOverlay:
        overlayShown = !overlayShown;
        break;
    case WindowKey::Screenshot:
        screenshotAsked = true;
        break;
    }
    // The next frame is presented even when the game's picture is still, so the overlay
    // appears (or goes) and the screenshot is taken at once.
    redrawNextFrame();
    return true;
}

void DesktopHost::toggleFullscreen() {
    const bool isFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, isFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log("desktop: cannot change to %s: %s", isFullscreen ? "a window" : "fullscreen",
                    SDL_GetError());
        return;
    }
    updateFrameSize();
}

void DesktopHost::beforePresent(SDL_Renderer* target) {
    if (screenshotAsked) {
        // Taken before the overlay is drawn: the picture is the game's.
        screenshotAsked = false;
        std::string error;
        const std::string path =
            saveScreenshot(target, engine::FileUtils::getInstance().getWritablePath(), error);
        if (path.empty()) {
            engine::log("desktop: no screenshot: %s", error.c_str());
        } else {
            engine::log("desktop: screenshot saved to %s", path.c_str());
        }
    }
    if (overlayShown) {
        drawOverlay(target, overlayLines(frameStatsOf(engine::Director::getInstance(), *renderer)));
    }
}

void DesktopHost::handleKey(const SDL_KeyboardEvent& event) {
    if (handleWindowKey(event)) {
        return;
    }
    if (!inputSource) {
        deliverRemoteKey(event);
    }
}

} // namespace host
