/*
 * Turns a path into a read-only view of the file's bytes: open() gets a descriptor and a size from
 * openRegularFile, maps that many bytes and hands them to an object that unmaps them when
 * destroyed or assigned over.
 */
#include "engine/base/MappedFile.h"

#include "engine/base/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/mman.h>

namespace engine {

std::optional<MappedFile> MappedFile::open(const std::string& path, std::string& error) {
    std::size_t reportedSize = 0;
    const FileDescriptor file(openRegularFile(path, reportedSize, error));
    if (file.get() < 0) {
        return std::nullopt;
    }
    // mmap refuses a length of zero, so an empty file gets its own reason here.
    if (reportedSize == 0) {
        error = "it is empty";
        return std::nullopt;
    }
    const std::size_t length = reportedSize;
    // The mapping outlives the descriptor.
    void* address = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (address == MAP_FAILED) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return MappedFile(address, length);
}

MappedFile::~MappedFile() {
    // A null address marks a moved-from object, which has nothing to unmap.
    if (address) {
        ::munmap(address, length);
    }
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : address(std::exchange(other.address, nullptr)), length(std::exchange(other.length, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this check a self-move would unmap the pages and then keep their address.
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
