#include "engine/base/LogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace engine {

namespace {

std::string fullLine(std::size_t capacity) {
    return "log: the log file is full at " + std::to_string(capacity) +
           " bytes; the rest of this run is left out\n";
}

} // namespace

LogFile::LogFile(const std::string& path, std::size_t maxBytes) : capacity(maxBytes) {
    if (!movePreviousAside(path)) {
        return;
    }
    writer = std::make_unique<FileWriter>(path, FileWriter::Mode::CreateNew);
    if (!writer->isOpen()) {
        failure = writer->error();
    }
}

bool LogFile::movePreviousAside(const std::string& path) {
    struct stat previous {};
    if (::lstat(path.c_str(), &previous) != 0) {
        if (errno == ENOENT) {
            return true; // a first run
        }
        failure = "cannot look at " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(previous.st_mode)) {
        // Whatever it points at or stands for is not the game's to move.
        failure = path + " is not a plain file; it is left as it is";
        return false;
    }
    // rename never follows a link: whatever is at the kept name is replaced, never written to.
    const std::string kept = path + kPreviousSuffix;
    if (std::rename(path.c_str(), kept.c_str()) != 0) {
        failure = "cannot rename " + path + " to " + kept + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void LogFile::writeLine(const std::string& line) {
    if (!isOpen() || full) {
        return;
    }
    const std::string last = fullLine(capacity);
    // Room is kept for the line that says the file is full, so the file never passes the cap.
    if (written + line.size() + 1 + last.size() > capacity) {
        full = true;
        if (written + last.size() <= capacity) {
            writer->write(last);
            written += last.size();
        }
        return;
    }
    writer->write(line + "\n");
    written += line.size() + 1;
}

bool LogFile::finish() {
    if (!isOpen()) {
        return false;
    }
    if (!writer->finish()) {
        failure = writer->error();
        return false;
    }
    return true;
}

} // namespace engine
