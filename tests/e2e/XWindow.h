#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace e2e {

// An RGB picture of a window, rows top to bottom.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    struct Pixel {
        int r = 0, g = 0, b = 0;
    };
    Pixel at(int x, int y) const;
    bool writePng(const std::string& path) const;
};

// Talks to an X server the way a window manager and a screenshot tool would.
class XConnection {
public:
    explicit XConnection(const std::string& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isOpen() const { return display != nullptr; }
    // The first window with this title; 0 when there is none yet.
    unsigned long findWindow(const std::string& title);
    bool windowSize(unsigned long window, int& width, int& height);
    // Whether the window still exists, mapped or not.
    bool windowExists(unsigned long window);
    // Empty when the window cannot be read.
    Screenshot capture(unsigned long window);
    // What a window manager's close button sends (WM_DELETE_WINDOW).
    void askToClose(unsigned long window);

private:
    unsigned long find(unsigned long under, const std::string& title);
    _XDisplay* display = nullptr;
};

} // namespace e2e
