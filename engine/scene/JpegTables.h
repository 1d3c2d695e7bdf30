#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Whether every Huffman table a JPEG file defines holds at most the 256 symbols the format
// allows. The picture decoder builds each table into fixed arrays of that size without
// checking, so a damaged file that claims more would make it write past them; such a file is
// refused before the decoder sees it. Every FF C4 pair in the file is taken for a table
// definition (in a well-formed file no other bytes can look like one, since coded data stuffs
// every FF), so none can slip past behind bytes the decoder would skip. True for a file that
// does not begin with FF, which the decoder never reads as a JPEG.
bool jpegHuffmanTablesFit(const std::uint8_t* data, std::size_t size);

} // namespace engine
