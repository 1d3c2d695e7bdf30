#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace engine {

// An open file descriptor, closed on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() { closeNow(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd; }
    // Closes it now. The close of a written file can report a failed write-back, so a writer
    // checks the result; false only when that close failed.
    bool closeNow();
    // Hands the descriptor over to the caller, who closes it.
    int release() {
        const int old = fd;
        fd = -1;
        return old;
    }

private:
    int fd;
};

// Opens `path` for reading when it is a regular file, without waiting on a pipe that has no
// writer: the descriptor, with the size the system reports in `reportedSize`, or -1 with the
// reason in `error` (a folder, a device, a pipe are refused).
int openRegularFile(const std::string& path, std::size_t& reportedSize, std::string& error);

// Reads up to `count` bytes at `into`, retrying short and interrupted reads: the number read
// (fewer only at the end of the file), or -1 on an error (errno says which).
ssize_t readFully(int fd, char* into, std::size_t count);

// Writes all of `text`, retrying short and interrupted writes; false on an error (errno says
// which).
bool writeFully(int fd, const std::string& text);

} // namespace engine
