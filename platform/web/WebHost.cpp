#include "platform/web/WebHost.h"

#include "platform/desktop/RemoteButton.h"
#include "platform/shell/GameInput.h"
#include "platform/web/WebSaves.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/UserDefault.h"

#include <emscripten.h>

#include <optional>

namespace host {

namespace {

constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 720;

void animationFrame(void* host) {
    static_cast<WebHost*>(host)->onAnimationFrame();
}

} // namespace

WebHost::WebHost() = default;

WebHost::~WebHost() {
    engine::Director& director = engine::Director::getInstance();
    if (renderer && director.getRenderer() == renderer.get()) {
        director.setRenderer(nullptr);
    }
    renderer.reset();
    if (sdlRenderer) {
        SDL_DestroyRenderer(sdlRenderer);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    if (sdlStarted) {
        SDL_Quit();
    }
}

bool WebHost::open(std::string& error) {
    // Fingers are read as fingers; SDL must not also report them as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    sdlStarted = true;
    // Not resizable: the canvas keeps the game's own pixels, and the page scales it.
    window = SDL_CreateWindow("Cirrus Strike", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              kCanvasWidth, kCanvasHeight, 0);
    if (!window) {
        error = std::string("cannot open the canvas: ") + SDL_GetError();
        return false;
    }
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        error = std::string("cannot draw in the canvas: ") + SDL_GetError();
        return false;
    }
    engine::logInfo("web: drawing with SDL's software renderer into the page's canvas");
    renderer = std::make_unique<engine::SdlRenderer>(sdlRenderer);
    renderer->keepDesignShape(true);
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(renderer.get());
    director.setFrameSize(
        engine::Size{static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)});
    // The page's audio starts with the player's first click or key (browsers allow no sound
    // before one); SDL resumes it then.
    engine::AudioEngine::getInstance().useSdlMixerBackend();
    return true;
}

void WebHost::start(engine::Application& application) {
    app = &application;
    app->run();
    // 0 frames a second: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(animationFrame, this, 0, 0);
}

void WebHost::feedFrom(InputSource* source) {
    inputSource = source;
    frames.feedFrom(source);
}

void WebHost::onAnimationFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    engine::Director& director = engine::Director::getInstance();
    if (director.hasEnded()) {
        // The game's own exit: the page stays, with the last picture.
        emscripten_cancel_main_loop();
        return;
    }
    const double start = emscripten_get_now();
    if (frames.onFrame(start / 1000.0).steps > 0) {
        lastFrameMs = emscripten_get_now() - start;
    }
}

void WebHost::onPageHidden() {
    setPageShown(false);
    engine::UserDefault::getInstance().flush();
    keepSavesNow();
}

void WebHost::handleEvent(const SDL_Event& event) {
    // The page's own comings and goings reach the game whoever plays it.
    const bool playerInput = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                             event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                             event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERDOWN ||
                             event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
    if (playerInput && inputSource) {
        return;
    }
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            setPageShown(false);
        } else if (event.window.event == SDL_WINDOWEVENT_SHOWN) {
            setPageShown(true);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        deliverRemoteKey(event.key);
        break;
    default:
        pointers.handle(event);
        break;
    }
}

void WebHost::setPageShown(bool shown) {
    if (!app || !app->hasLaunched() || shown != app->isInBackground()) {
        return;
    }
    deliverInput({shown ? InputEvent::Kind::Foreground : InputEvent::Kind::Background});
    // A hidden page gets no animation frames: the time away is not owed when it comes back.
    frames.forgetTime();
    if (shown && renderer) {
        renderer->redrawNextFrame();
    }
}

} // namespace host
