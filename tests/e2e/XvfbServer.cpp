#include "tests/e2e/XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace e2e {

XvfbServer::XvfbServer(const std::string& xvfbPath, const std::string& screen) {
    // CIRRUS_E2E_DISPLAY=:N puts the server on that display (so run one test at a time); by
    // default it takes a free one itself.
    const char* pinned = std::getenv("CIRRUS_E2E_DISPLAY");
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // Xvfb writes the display number it took to -displayfd once it accepts clients.
        if (pinned && *pinned) {
            execl(xvfbPath.c_str(), "Xvfb", pinned, "-displayfd", fd.c_str(), "-screen", "0",
                  screen.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        } else {
            execl(xvfbPath.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                  screen.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        display = ":" + number;
    }
}

XvfbServer::~XvfbServer() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace e2e
