/*
 * Finds a window by its title, reads its size, copies its pixels out as RGB bytes and asks it to
 * close, all over one Xlib connection. The window may vanish between any two calls, so X errors
 * are swallowed and a failure shows as 0, false or an empty Screenshot. A display that did not
 * open is kept as null and gives the same results.
 */
#include "tests/e2e/XWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stb_image_write.h>

#include <bit>

namespace e2e {

namespace {

// Reads one colour channel out of a pixel with the visual's mask.
int channel(unsigned long pixel, unsigned long mask) {
    // An empty mask would give a shift as wide as the type and a division by zero.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    // Stretches the channel to 0..255: with mask 0xF800 the shift is 11 and max 31, so a raw 16
    // becomes 16 * 255 / 31 = 131.
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

// Ignores the errors of a window that went away while it was looked at.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

Screenshot::Pixel Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Screenshot::writePng(const std::string& path) const {
    return width > 0 && stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3);
}

XConnection::XConnection(const std::string& name) {
    display = XOpenDisplay(name.c_str());
    // Xlib's default handler ends the process on an X error. The handler is process-wide, not tied
    // to this connection.
    XSetErrorHandler(ignoreErrors);
}

XConnection::~XConnection() {
    if (display) {
        XCloseDisplay(display);
    }
}

unsigned long XConnection::findWindow(const std::string& title) {
    if (!display) {
        return 0;
    }
    return find(DefaultRootWindow(display), title);
}

// Depth first, the window itself before its children; the title must match exactly. Needs an open
// display, which findWindow checks.
unsigned long XConnection::find(unsigned long under, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) {
            return under;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = find(children[i], title);
        }
        if (children) {
            XFree(children);
        }
    }
    return found;
}

// On failure width and height keep the caller's values.
bool XConnection::windowSize(unsigned long window, int& width, int& height) {
    XWindowAttributes attributes{};
    if (!display || !XGetWindowAttributes(display, window, &attributes)) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

// A hidden window still has attributes, so it counts as existing.
bool XConnection::windowExists(unsigned long window) {
    int width = 0;
    int height = 0;
    return windowSize(window, width, height);
}

Screenshot XConnection::capture(unsigned long window) {
    Screenshot shot;
    int width = 0;
    int height = 0;
    if (!windowSize(window, width, height) || width <= 0 || height <= 0) {
        return shot;
    }
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    // XGetImage fails for a window that is unmapped or reaches off the screen. The size is set
    // only after this, so a failed shot keeps no pixels.
    if (!image) {
        return shot;
    }
    shot.width = width;
    shot.height = height;
    shot.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
            shot.rgb[i] = static_cast<std::uint8_t>(channel(pixel, image->red_mask));
            shot.rgb[i + 1] = static_cast<std::uint8_t>(channel(pixel, image->green_mask));
            shot.rgb[i + 2] = static_cast<std::uint8_t>(channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return shot;
}

void XConnection::askToClose(unsigned long window) {
    if (!display) {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // Sent straight to the window's own client, so no window manager is needed.
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; without the flush it could sit in the buffer.
    XFlush(display);
}

} // namespace e2e
