#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class LogFile;

// Engine log, for what a player has to see: errors, refusals, missing files and what the game
// does instead. One line to stderr, to the log file and to every active LogCapture.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Informational line, for what a player can do without (the game going about its business):
// to the log file and to every active LogCapture, to stderr only once setInfoToStderr(true).
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Assertion log: the game's "==NULL" messages. Written to the engine log and to the
// platform's error log with source file, function and line.
void assertLog(const char* message, const char* file, const char* function, int line);

// The platform's error log, which assertion messages also go to. A host that has one (the
// Android library) installs it; without one (null, the default) the desktop's stand-in writes
// "E/cirrus: file:function:line: message" to the engine log, where tests capture it.
using ErrorLogSink = void (*)(const char* message, const char* file, const char* function,
                              int line);
void setErrorLogSink(ErrorLogSink sink);

// Collects every log line written while it lives (tests read it).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return captured; }
    bool contains(const std::string& text) const;
    void clear() { captured.clear(); }

private:
    friend void writeLogLine(const std::string& line, bool informational);
    std::vector<std::string> captured;
};

// Silences stderr output of the engine log (headless runs and tests keep capturing).
void setLogToStderr(bool enabled);

// Lets informational lines reach stderr too (the desktop's --verbose); off by default.
void setInfoToStderr(bool enabled);

// The file every line is also written to; null (the default) for none. The caller owns it and
// takes it away again before finishing it.
void setLogFile(LogFile* file);

} // namespace engine

// The one macro of the code base: it has to capture the caller's file, function and line.
#define ENGINE_ASSERT_LOG(message) ::engine::assertLog((message), __FILE__, __func__, __LINE__)
