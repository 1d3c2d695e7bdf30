/*
 * Formats log lines and hands each one to stderr, an optional log file and every live LogCapture.
 * log(), logInfo() and assertLog() all go through writeLogLine(), except that an installed sink
 * takes the assertion's source position in place of a second line. The settings are process-wide
 * statics inside accessor functions, made at first use, so they are ready even for a call from
 * another file's static initialiser.
 */
#include "engine/base/Log.h"

#include "engine/base/LogFile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> active;
    return active;
}

ErrorLogSink& errorLogSink() {
    static ErrorLogSink sink = nullptr;
    return sink;
}

bool& stderrEnabled() {
    static bool enabled = true;
    return enabled;
}

bool& infoToStderr() {
    static bool enabled = false;
    return enabled;
}

LogFile*& logFile() {
    static LogFile* file = nullptr;
    return file;
}

std::string formatLine(const char* format, va_list args) {
    // Holds 2,047 characters and the closing NUL; vsnprintf cuts a longer line there.
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

} // namespace

void writeLogLine(const std::string& line, bool informational) {
    // Silencing stderr wins over the setting for informational lines; the file and the captures
    // get the line in either case.
    if (stderrEnabled() && (!informational || infoToStderr())) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (LogFile* file = logFile()) {
        file->writeLine(line);
    }
    for (LogCapture* capture : captures()) {
        capture->captured.push_back(line);
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    writeLogLine(line, false);
}

void logInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    writeLogLine(line, true);
}

void assertLog(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message);
    if (ErrorLogSink sink = errorLogSink()) {
        sink(message, file, function, line);
        return;
    }
    // Stands in for the Android error log, which carries the source position.
    log("E/cirrus: %s:%s:%d: %s", file, function, line, message);
}

void setErrorLogSink(ErrorLogSink sink) { errorLogSink() = sink; }

void setLogToStderr(bool enabled) { stderrEnabled() = enabled; }

void setInfoToStderr(bool enabled) {
    infoToStderr() = enabled;
}

void setLogFile(LogFile* file) {
    logFile() = file;
}

// The list holds this object's own address, so a capture has to stay where it was made until its
// destructor takes it out.
LogCapture::LogCapture() { captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& active = captures();
    // Looks the capture up by address instead of popping the last one, so captures may end in any
    // order.
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

bool LogCapture::contains(const std::string& text) const {
    return std::any_of(captured.begin(), captured.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace engine
