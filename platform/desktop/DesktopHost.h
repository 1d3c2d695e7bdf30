#pragma once

#include "platform/desktop/CommandLine.h"
#include "platform/desktop/Gamepads.h"
#include "platform/desktop/PointerTouches.h"
#include "platform/desktop/WindowLoss.h"
#include "platform/shell/FixedStep.h"
#include "platform/shell/GameStep.h"
#include "platform/shell/InputEvent.h"

#include <SDL.h>

#include <algorithm>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class Application;
class GlesRenderer;
class Renderer;
class SdlRenderer;
struct StateChanges;
} // namespace engine

namespace host {

class FrameTimeLog;
struct RendererChoice;
class InputSource;

// Plays the game in a desktop window: a resizable 1280 x 720 SDL window, drawn through an
// SDL_Renderer (accelerated with vsync, or SDL's software one where OpenGL itself would only be
// a software rasteriser) at the game's own shape, black bars filling a window of another shape
// (WindowPicture maps the mouse and fingers through the same box); the keyboard, the mouse,
// touch screens and gamepads become the remote-control keys and touches; a hidden, minimised or
// unfocused window sends the game to the background. The game is stepped at a fixed 1/60 s from
// real time; between steps the loop sleeps (FramePacer), and a frame that would show the same
// picture again is not presented.
class DesktopHost {
public:
    DesktopHost();
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window, the renderer, the gamepads and the sound. `rendererFlag` names the SDL
    // render driver asked for on the command line (empty: the host chooses, see
    // RendererChoice). False, with the reason in `error`, when there is no display to open a
    // window on. No sound device is not an error: the game plays silently.
    // `window` sets the window's size in points (unset: 1280 x 720) and `fullscreen` opens
    // it in desktop fullscreen.
    bool open(const std::string& rendererFlag, std::optional<WindowSize> window,
              bool fullscreen, std::string& error);

    // Launches the application and plays until the director ends (the window was closed or
    // the game quit), or until `maxFrames` steps ran. Returns the number of steps run.
    std::uint64_t run(engine::Application& app, std::optional<long> maxFrames);

    // The class of the running scene's layer when the run stopped (before a closed window
    // tore the scene down).
    const std::string& getLayerWhenStopped() const { return layerWhenStopped; }

    // Whether the run ended because another program destroyed the game's window.
    bool lostItsWindow() const { return windowLost; }

    // Before each step, `source` (null: none) delivers that step's input: the autopilot, a
    // replay. While one feeds the game, the player's keys, pointer, gamepads and the window's
    // focus are not handed on (the window's own keys still work): the game hears one player.
    void feedFrom(InputSource* source) { inputSource = source; }

    // After each step that ran, `watcher` hears the count of steps run.
    void watchSteps(StepWatcher watcher) { stepWatcher = std::move(watcher); }

    // Called once when the run stops (the frame count reached, the game ended, the window
    // closed or lost), before the host itself tears the running scene down: the last moment
    // the game's state can be read as it ended. It hears the count of steps run.
    void whenStopping(StepWatcher stopping) { onStopping = std::move(stopping); }

    // Any input as one event (a replay's): a lost surface is also dropped from this host's
    // renderer first, as a real one is.
    void deliver(const InputEvent& event);

    // Every drawn frame's update + draw time goes to `log` (null: none are kept).
    void keepFrameTimes(FrameTimeLog* log) { frameTimes = log; }

    // The most texture and blend-mode switches one drawn frame of the run needed.
    int getMostTextureChanges() const { return mostTextureChanges; }
    int getMostBlendChanges() const { return mostBlendChanges; }

    // Lets go of the window and SDL. Scenes and caches must be gone first (they hold
    // textures of this renderer).
    void close();

private:
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    // The window's own keys (fullscreen, overlay, screenshot); true when `event` was one.
    bool handleWindowKey(const SDL_KeyboardEvent& event);
    void toggleFullscreen();
    // Draws the overlay and takes an asked-for screenshot over a finished frame.
    void beforePresent(SDL_Renderer* target);
    void updateForeground();
    void updateFrameSize();
    // Opens the OpenGL ES 2 context and GlesRenderer (--renderer gles2); false, with `error`,
    // when SDL can make no ES 2 context here.
    bool openGles(std::string& error);
    // Opens the SDL_Renderer the choice names (falling back on SDL's software one) and the
    // engine's SdlRenderer over it; false, with `error`, when nothing can draw in the window.
    bool openSdlRenderer(const RendererChoice& choice, const std::string& driver,
                         std::string& error);
    // What the run loop asks of whichever renderer draws.
    std::uint64_t framesShown() const;
    void redrawNextFrame();
    void dropDeviceState();
    // Runs `steps` game steps and draws only the last one.
    void runSteps(int steps);

    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    // With --renderer gles2, in place of the SDL_Renderer and SdlRenderer.
    SDL_GLContext glContext = nullptr;
    std::unique_ptr<engine::GlesRenderer> glesRenderer;
    bool sdlStarted = false;
    // The renderer's presents say they wait for the display.
    bool vsyncOffered = false;

    engine::Application* app = nullptr;
    FixedStep fixedStep;
    std::uint64_t stepsRun = 0;
    int mostTextureChanges = 0;
    int mostBlendChanges = 0;
    std::string layerWhenStopped;

    FrameTimeLog* frameTimes = nullptr;
    InputSource* inputSource = nullptr;
    StepWatcher stepWatcher;
    StepWatcher onStopping;
    bool stopNoted = false;
    // Tells whoever waits for the run's stop, once.
    void noteStop();

    Gamepads gamepads;
    bool overlayShown = false;
    bool screenshotAsked = false;

    PointerTouches pointers;

    // The game is in the foreground while the window is shown, not minimised and focused.
    bool windowShown = true;
    bool windowMinimised = false;
    bool windowFocused = true;

    WindowLoss windowLoss;
    bool windowLost = false;
    void noticeLostWindow();
    void endForLostWindow();
};

} // namespace host
