#pragma once

#include <sys/types.h>

#include <string>

namespace e2e {

// A private X server for one test: Xvfb on a display number it picks itself, with one screen
// of `screen` ("WxHxDEPTH", by default 1280 x 800 in 24-bit colour). Stopped by the destructor.
class XvfbServer {
public:
    static constexpr const char* kScreen = "1280x800x24";

    explicit XvfbServer(const std::string& xvfbPath, const std::string& screen = kScreen);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& getDisplay() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

} // namespace e2e
