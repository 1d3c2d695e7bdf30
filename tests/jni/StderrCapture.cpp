/*
 * Redirects descriptor 2 into a temporary file and later points it back. savedStderr doubles as
 * the state: -1 means nothing to restore, so stop() can run from text() and again from the
 * destructor.
 */
#include "tests/jni/StderrCapture.h"

#include <unistd.h>

namespace jni_test {

StderrCapture::StderrCapture() : file(std::tmpfile()) {
    if (!file) {
        return;
    }
    std::fflush(stderr);
    savedStderr = dup(STDERR_FILENO);
    dup2(fileno(file), STDERR_FILENO);
}

StderrCapture::~StderrCapture() {
    stop();
    if (file) {
        std::fclose(file);
    }
}

void StderrCapture::stop() {
    if (savedStderr < 0) {
        return;
    }
    // Flushed before the switch, or buffered text would miss the file.
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    savedStderr = -1;
}

std::string StderrCapture::text() {
    stop();
    std::string written;
    if (!file) {
        return written;
    }
    std::rewind(file);
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file)) {
        written.append(buffer, read);
    }
    return written;
}

} // namespace jni_test
