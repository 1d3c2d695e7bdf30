#include "engine/base/MappedFile.h"

#include "engine/base/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace engine {

std::optional<MappedFile> MappedFile::open(const std::string& path, std::string& error) {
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
    if (info.st_size <= 0) {
        error = "it is empty";
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(info.st_size);
    // The mapping outlives the descriptor.
    void* address = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (address == MAP_FAILED) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return MappedFile(address, length);
}

MappedFile::~MappedFile() {
    if (address) {
        ::munmap(address, length);
    }
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : address(std::exchange(other.address, nullptr)), length(std::exchange(other.length, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        if (address) {
            ::munmap(address, length);
        }
        address = std::exchange(other.address, nullptr);
        length = std::exchange(other.length, 0);
    }
    return *this;
}

} // namespace engine
