#include "platform/desktop/FrameTimeLog.h"

#include "engine/base/FileWriter.h"

#include <algorithm>
#include <cstdio>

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

bool FrameTimeLog::writeTo(const std::string& path, std::string* error) const {
    using Seconds = std::chrono::duration<double>;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::string text;
    char line[64];
    for (const Frame& frame : frames) {
        const int length = std::snprintf(line, sizeof line, "%.6f %.3f\n",
                                         Seconds(frame.end.time_since_epoch()).count(),
                                         Milliseconds(frame.work).count());
        text.append(line, static_cast<std::size_t>(std::clamp(length, 0, int(sizeof line) - 1)));
    }
    // A file of its own, renamed over the name when whole: never a FIFO that would hold the
    // exit up, a device, or a link's target.
    engine::FileWriter file(path, engine::FileWriter::Mode::Replace);
    file.write(text);
    if (!file.finish()) {
        if (error) {
            *error = file.error();
        }
        return false;
    }
    return true;
}

} // namespace host
