#include "platform/desktop/UnheldFocus.h"

#include "engine/base/Log.h"

#include <SDL_syswm.h>

namespace host {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether the X server's keyboard focus is on no client's window: none, the pointer's root, or
// the root window itself (where the focus of an unmapped window falls back to).
bool xFocusUnheld(Display* display) {
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    return focus == None || focus == PointerRoot || focus == DefaultRootWindow(display);
}
#endif

bool focusUnheld(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        return false;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return xFocusUnheld(info.info.x11.display);
    }
#endif
    // Elsewhere the desktop always hands the focus out itself.
    return false;
}

} // namespace

void takeFocusNobodyHolds(SDL_Window* window) {
    if (!window || !focusUnheld(window)) {
        return;
    }
    engine::log("desktop: the window is shown again and no window has the keyboard; it takes "
                "it back");
    SDL_SetWindowInputFocus(window);
}

} // namespace host
