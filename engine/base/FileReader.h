#pragma once

#include <optional>
#include <string>

namespace engine {

// Reads a whole file into a byte buffer (std::string or std::vector<std::uint8_t>) with one
// read of the size the file reports. The file is opened without blocking and checked to be a
// regular file before anything is read, so a folder or a FIFO that a path turns out to name is
// refused at once instead of hanging the game. Nullopt on failure, with `error` saying why.
template <typename Buffer>
std::optional<Buffer> readFileAt(const std::string& path, std::string& error);

} // namespace engine
