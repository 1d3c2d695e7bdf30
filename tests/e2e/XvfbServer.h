#pragma once

#include <sys/types.h>

#include <string>

namespace e2e {

// A private X server for one test: Xvfb on a display number it picks itself, 1280 x 800 in
// 24-bit colour. Stopped by the destructor.
class XvfbServer {
public:
    explicit XvfbServer(const std::string& xvfbPath);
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
