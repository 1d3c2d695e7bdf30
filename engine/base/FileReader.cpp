/*
 * Reads into a buffer grown to the reported size, or in 64 KiB pieces when that size is zero, then
 * trims it to the bytes that arrived. The template's body lives here, so callers elsewhere can
 * link only the two buffer types instantiated at the end.
 */
#include "engine/base/FileReader.h"

#include "engine/base/FileDescriptor.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>


namespace engine {

template <typename Buffer>
std::optional<Buffer> readFileAt(const std::string& path, std::string& error) {
    std::size_t reportedSize = 0;
    const FileDescriptor file(openRegularFile(path, reportedSize, error));
    if (file.get() < 0) {
        return std::nullopt;
    }
    Buffer data;
    // Some files (those the kernel makes up as they are read) report no size: read those in
    // pieces until the end.
    std::size_t expected = reportedSize;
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
        // With no reported size, 70,000 bytes arrive as a full piece of 65,536 and a short one of
        // 4,464, which ends the loop.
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
