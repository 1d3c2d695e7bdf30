/*
 * Both branches put the source position before the message; only the stderr one adds a newline,
 * since each logcat call is its own entry.
 */
#include "jni/ErrorLog.h"

#ifdef __ANDROID__
#include <android/log.h>
#else
#include <cstdio>
#endif

namespace host {

void writeAndroidErrorLog(const char* message, const char* file, const char* function, int line) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_ERROR, "cirrus", "%s:%s:%d: %s", file, function, line, message);
#else
    std::fprintf(stderr, "E/cirrus: %s:%s:%d: %s\n", file, function, line, message);
#endif
}

} // namespace host
