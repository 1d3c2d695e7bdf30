#pragma once

#include "platform/desktop/PointerTouches.h"
#include "platform/shell/FrameDrivenHost.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {
class Application;
class SdlRenderer;
} // namespace engine

namespace host {

// Plays the game in a web page: SDL draws into the page's 1280 x 720 canvas with its software
// renderer (on a software GPU it keeps up where WebGL does not), the page's stylesheet scales
// the canvas to fit the window at 16:9, and the browser's animation frame drives the game
// through the frame-driven host. Keys, the mouse and fingers become the remote control and
// touches with the desktop's table; a hidden page sends the game to the background.
class WebHost {
public:
    WebHost();
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Opens the canvas's window, its renderer and the sound; false, with the reason in
    // `error`, when the page cannot draw.
    bool open(std::string& error);

    // Launches the application and hands the page's animation frames to it; returns at once,
    // the browser calls back.
    void start(engine::Application& app);

    // Before each step, `source` (null: none) delivers that step's input: the autopilot, a
    // replay. While one feeds the game, the player's keys, mouse and fingers are not handed
    // on: the game hears one player.
    void feedFrom(InputSource* source);

    // One animation frame: the events since the last one, then the game steps due.
    void onAnimationFrame();

    // The page is being hidden (another tab, a closed tab, a reload). A hidden page gets no
    // animation frames, so SDL's own word of it would only be read on coming back: the game
    // goes to the background now, and what it saved is copied to IndexedDB.
    void onPageHidden();

    // The update + draw time of the last frame that stepped the game.
    double getLastFrameMs() const { return lastFrameMs; }

private:
    void handleEvent(const SDL_Event& event);
    void setPageShown(bool shown);

    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    bool sdlStarted = false;

    engine::Application* app = nullptr;
    FrameDrivenHost frames;
    InputSource* inputSource = nullptr;
    double lastFrameMs = 0.0;

    PointerTouches pointers;
};

} // namespace host
