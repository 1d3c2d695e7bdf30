/*
 * Wraps the POSIX file calls: an owner that closes its descriptor once, an opener that accepts
 * regular files alone, and loops that carry a read or a write through partial transfers. The
 * opener keeps its descriptor in the owner while checking it, so each refusal closes it on the way
 * out, and only success releases it to the caller.
 */
#include "engine/base/FileDescriptor.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

bool FileDescriptor::closeNow() {
    const int old = fd;
    // Cleared before the close, so a second call or the destructor finds -1 and cannot close a
    // number the system has since given to another file.
    fd = -1;
    return old < 0 || ::close(old) == 0;
}

int openRegularFile(const std::string& path, std::size_t& reportedSize, std::string& error) {
    // Non-blocking: opening a FIFO with no writer would otherwise wait for one.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return -1;
    }
    reportedSize = static_cast<std::size_t>(info.st_size);
    return file.release();
}

ssize_t readFully(int fd, char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, into + done, count - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (got == 0) {
            // End of file: the count so far is returned, which may be 0.
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool writeFully(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace engine
