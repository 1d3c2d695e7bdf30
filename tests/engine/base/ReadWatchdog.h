#pragma once

// Runs a file read on another thread so that a read that blocks (on a FIFO, say) fails the test
// instead of hanging it: after the deadline the FIFO gets a writer that leaves at once, which
// releases a reader stuck in open() or read().

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace read_watchdog {

template <typename Read> auto readWithin(const std::string& path, Read read) {
    auto pending = std::async(std::launch::async, [&] { return read(path); });
    if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << path << " hung";
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
    }
    return pending.get();
}

} // namespace read_watchdog
