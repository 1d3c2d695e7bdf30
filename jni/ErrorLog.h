#pragma once

namespace host {

// The Android error log, where the engine sends assertion messages with their source
// position (installed with engine::setErrorLogSink when the library loads). On Android it is
// the system log, priority error, tag "cirrus"; the library built for the desktop writes the
// same line to stderr as logcat shows it ("E/cirrus: file:function:line: message").
void writeAndroidErrorLog(const char* message, const char* file, const char* function, int line);

} // namespace host
