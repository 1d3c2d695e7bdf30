#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Whether every chunk of a PNG file, up to its end chunk, fits inside the file. The picture
// decoder sizes its buffer for the compressed data from the lengths the chunks declare before
// it reads them, so a damaged file of a few bytes that declares a 2 GB chunk would have it
// reserve 2 GB; such a file is refused first. True for a file that is not a PNG.
bool pngChunksFit(const std::uint8_t* data, std::size_t size);

} // namespace engine
