/*
 * Learns that the X11 window is gone in two ways that set one shared flag: the X error handler
 * sees a request on it refused, or isLost finds its DestroyNotify among SDL's events. Nothing is
 * noticed until watch has installed the handler, and the destructor puts the former one back.
 */
#include "platform/desktop/WindowLoss.h"

#include <SDL_syswm.h>

namespace host {

namespace {

// Xlib takes a plain function as its error handler, so what it needs to know of the watched
// window lives here; there is one game window per process.
Display* watchedDisplay = nullptr;
unsigned long watchedWindow = 0;
bool windowLost = false;
XErrorHandler previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
    const bool onTheWindow = error->resourceid == watchedWindow &&
                             (error->error_code == BadWindow || error->error_code == BadDrawable);
    // Errors about other resources, or other errors on this one, still go to the handler that was
    // there before.
    if (watchedWindow != 0 && onTheWindow) {
        windowLost = true;
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

} // namespace

WindowLoss::~WindowLoss() {
    if (watchedWindow != 0) {
        XSetErrorHandler(previousHandler);
        watchedDisplay = nullptr;
        watchedWindow = 0;
        windowLost = false;
        previousHandler = nullptr;
    }
}

bool WindowLoss::watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    windowLost = false;
    previousHandler = XSetErrorHandler(onXError);
    // SDL leaves these events off by default; without them isLost would never be handed the
    // DestroyNotify.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

bool WindowLoss::isLost(const SDL_Event& event) const {
    if (watchedWindow == 0) {
        return false;
    }
    if (event.type == SDL_SYSWMEVENT && event.syswm.msg &&
        event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event.syswm.msg->msg.x11.event;
        if (x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow) {
            windowLost = true;
        }
    }
    return windowLost;
}

bool WindowLoss::isLost() const {
    return watchedWindow != 0 && windowLost;
}

void WindowLoss::settle() const {
    if (watchedDisplay) {
        // False keeps the events already queued instead of discarding them.
        XSync(watchedDisplay, False);
    }
}

} // namespace host
