#pragma once

// Runs a piece of a test in a forked child: a second copy of the game on the same folder, a
// process whose file size is limited, or one without root's right to read and write anything.
// The child collects what did not hold and hands it back through a pipe.

#include <csignal>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storage_test {

class ChildChecks {
public:
    void expect(bool holds, const std::string& what) {
        if (!holds) {
            failures += what + "\n";
        }
    }
    // The child cannot set up what the test needs here (no right to, say): the test is skipped.
    void skip() { skipped = true; }
    bool wasSkipped() const { return skipped; }
    const std::string& failed() const { return failures; }

private:
    std::string failures;
    bool skipped = false;
};

struct ChildResult {
    bool skipped = false; // the child could not give up root, or skipped itself
    std::string failures; // empty when every check held
};

// The user id a root test drops to so that file permissions apply to it.
constexpr uid_t unprivilegedUser = 65534;

// `unprivileged`: a root test process gives `folder` to an ordinary user and becomes that user
// in the child, so that modes like 0000 and 0555 mean what they say. `timeoutSeconds` ends a
// child that hangs.
inline ChildResult runInChild(const std::function<void(ChildChecks&)>& body,
                              const std::string& folder = {}, bool unprivileged = false,
                              unsigned timeoutSeconds = 20) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {false, "cannot make a pipe"};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return {false, "cannot fork"};
    }
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(timeoutSeconds);
        std::string report;
        if (unprivileged && ::geteuid() == 0) {
            if (::chown(folder.c_str(), unprivilegedUser, unprivilegedUser) != 0 ||
                ::setgid(unprivilegedUser) != 0 || ::setuid(unprivilegedUser) != 0) {
                report = "skip";
            }
        }
        if (report.empty()) {
            ChildChecks checks;
            body(checks);
            report = checks.wasSkipped() ? "skip" : "ran\n" + checks.failed();
        }
        ssize_t ignored = ::write(channel[1], report.data(), report.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            break;
        }
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (report == "skip") {
        return {true, {}};
    }
    if (WIFSIGNALED(status)) {
        return {false, "the child died of signal " + std::to_string(WTERMSIG(status)) +
                           (WTERMSIG(status) == SIGALRM ? " (it hung)" : "")};
    }
    if (report.rfind("ran\n", 0) != 0) {
        return {false, "the child reported nothing"};
    }
    return {false, report.substr(4)};
}

} // namespace storage_test
