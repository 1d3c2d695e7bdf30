#pragma once

#include "engine/base/FileWriter.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// The game's log on disk: every engine log line of one run, so what went by unseen (the lines
// a player's terminal is spared) can still be read afterwards. The previous run's file is kept
// beside it as "<path>.1", one generation; a run writes at most `capacity` bytes, the last line
// saying that the rest was left out. The file is written through FileWriter, so nothing planted
// at the name is written through; a link or anything special at `path` is not moved aside
// either, and the run goes without a log file.
class LogFile {
public:
    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 20;
    // What the previous run's file is renamed to, after the path.
    static constexpr const char* kPreviousSuffix = ".1";

    explicit LogFile(const std::string& path, std::size_t capacity = kDefaultCapacity);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // False when there is no log file this run; error() says why.
    bool isOpen() const { return writer && writer->isOpen(); }
    const std::string& error() const { return failure; }

    // Adds one line (the newline is added here). Past the capacity, nothing more is written.
    void writeLine(const std::string& line);

    // Closes the file; false, with the reason in error(), when a write on the way failed.
    bool finish();

private:
    bool movePreviousAside(const std::string& path);

    std::unique_ptr<FileWriter> writer;
    std::size_t capacity;
    std::size_t written = 0;
    bool full = false;
    std::string failure;
};

} // namespace engine
