#pragma once

#include <cstdio>
#include <string>

namespace jni_test {

// Collects what anything in the process (the loaded library included) writes to stderr while
// it lives: file descriptor 2 points at a temporary file until text() or the end.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Stops capturing (stderr goes back where it went) and returns what was written.
    std::string text();

private:
    void stop();

    std::FILE* file = nullptr;
    int savedStderr = -1;
};

} // namespace jni_test
