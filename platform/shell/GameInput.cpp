/*
 * Hands one input event to the engine and then to whoever watches. deliverInput first lets hand()
 * turn the event into a dispatcher or application call, then passes the same event to the watcher.
 * Both it and watchInput reach that one shared function object through watcher().
 */
#include "platform/shell/GameInput.h"

#include "platform/shell/SurfaceRestore.h"

#include "engine/director/Application.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

#include <utility>

namespace host {

namespace {

// Built empty on first use, so it exists however early it is asked for.
InputWatcher& watcher() {
    static InputWatcher watching;
    return watching;
}

void hand(const InputEvent& event) {
    engine::KeypadDispatcher& keypad = engine::KeypadDispatcher::getInstance();
    engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();
    engine::Application* app = engine::Application::getInstance();
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::ArrowPressed:
        keypad.arrowPressed(event.code);
        break;
    case Kind::ArrowReleased:
        keypad.arrowReleased(event.code);
        break;
    case Kind::Center:
        keypad.centerPressed();
        break;
    case Kind::Enter:
        keypad.enterPressed();
        break;
    case Kind::Back:
        keypad.backPressed();
        break;
    case Kind::TouchBegan:
        touches.touchBegan(event.code, event.location);
        break;
    case Kind::TouchMoved:
        touches.touchMoved(event.code, event.location);
        break;
    case Kind::TouchEnded:
        touches.touchEnded(event.code, event.location);
        break;
    case Kind::Background:
        // Without an application the event does nothing here, yet the watcher still gets it.
        if (app) {
            app->enterBackground();
        }
        break;
    case Kind::Foreground:
        if (app) {
            app->enterForeground();
        }
        break;
    case Kind::SurfaceLost:
        restoreAfterSurfaceLoss();
        break;
    }
}

} // namespace

void deliverInput(const InputEvent& event) {
    hand(event);
    // Calling an empty std::function throws std::bad_function_call.
    if (watcher()) {
        watcher()(event);
    }
}

// Replaces the former watcher; an empty one ends the watching.
void watchInput(InputWatcher watching) {
    watcher() = std::move(watching);
}

} // namespace host
