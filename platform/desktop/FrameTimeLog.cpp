/*
 * Keeps frame timings in memory and formats them as text in one pass at the end, so recording a
 * frame touches no file. Times stay in the clock's own units until they are written.
 */
#include "platform/desktop/FrameTimeLog.h"

#include <cstdio>
#include <memory>

namespace host {

namespace {

// Twenty minutes at 60 frames a second before the list first grows.
constexpr std::size_t kFramesReserved = 72'000;

} // namespace

FrameTimeLog::FrameTimeLog() {
    frames.reserve(kFramesReserved);
}

void FrameTimeLog::record(Clock::time_point start, Clock::time_point end) {
    frames.push_back(Frame{end, end - start});
}

bool FrameTimeLog::writeTo(const std::string& path) const {
    using Seconds = std::chrono::duration<double>;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    // The deleter is not run for a null pointer, so a failed open never reaches fclose(), and
    // every return after a successful open closes the file.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "w"),
                                                               &std::fclose);
    if (!file) {
        return false;
    }
    for (const Frame& frame : frames) {
        std::fprintf(file.get(), "%.6f %.3f\n", Seconds(frame.end.time_since_epoch()).count(),
                     Milliseconds(frame.work).count());
    }
    return std::ferror(file.get()) == 0;
}

} // namespace host
