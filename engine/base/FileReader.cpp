#include "engine/base/FileReader.h"

#include "engine/base/FileDescriptor.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace engine {

template <typename Buffer>
std::optional<Buffer> readFileAt(const std::string& path, std::string& error) {
    // Non-blocking: opening a FIFO with no writer would otherwise wait for one.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return std::nullopt;
    }
    Buffer data;
    // Some files (those the kernel makes up as they are read) report no size: read those in
    // pieces until the end.
    std::size_t expected = static_cast<std::size_t>(info.st_size);
    std::size_t filled = 0;
    for (;;) {
        const std::size_t room = expected > filled ? expected - filled : 64 * 1024;
        data.resize(filled + room);
        const ssize_t got =
            readFully(file.get(), reinterpret_cast<char*>(data.data()) + filled, room);
        if (got < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
        if (static_cast<std::size_t>(got) < room || (expected != 0 && filled >= expected)) {
            break;
        }
    }
    data.resize(filled);
    return data;
}

template std::optional<std::string> readFileAt<std::string>(const std::string&, std::string&);
template std::optional<std::vector<std::uint8_t>>
readFileAt<std::vector<std::uint8_t>>(const std::string&, std::string&);

} // namespace engine
