#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// A regular file mapped read-only into memory, unmapped when it goes. Reading it costs no
// system call: the pages come in as they are first touched and, being the file's own, are
// shared with the page cache instead of copied. Files that are replaced by a new one (as
// package upgrades do) keep their mapping; one cut short in place would fault on the lost pages.
class MappedFile {
public:
    // Nullopt when the file cannot be opened or mapped, is no regular file or is empty, with
    // `error` saying why.
    static std::optional<MappedFile> open(const std::string& path, std::string& error);

    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return static_cast<const unsigned char*>(address); }
    std::size_t size() const { return length; }

private:
    MappedFile(void* address, std::size_t length) : address(address), length(length) {}

    void* address = nullptr;
    std::size_t length = 0;
};

} // namespace engine
