#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace host {

// What each drawn frame of the window cost: the updates of its steps and its draw, present
// included. Kept only when asked for (`--frame-times FILE`), for measuring the frame pacing;
// written when the game ends, one line a frame:
//     <end of the frame, seconds on the monotonic clock> <update + draw, milliseconds>
// The monotonic clock is the one measuring tools read too, so a stretch of the run can be cut.
class FrameTimeLog {
public:
    using Clock = std::chrono::steady_clock;

    FrameTimeLog();
    void record(Clock::time_point start, Clock::time_point end);
    std::size_t size() const { return frames.size(); }
    // Replaces `path` with the lines as a whole (a plain file there is replaced; a link, a FIFO,
    // a device or a folder is refused). False when the file could not be written, with the
    // reason in `error`.
    bool writeTo(const std::string& path, std::string* error = nullptr) const;

private:
    struct Frame {
        Clock::time_point end;
        Clock::duration work;
    };
    std::vector<Frame> frames;
};

} // namespace host
