#include "engine/scene/ImageDecoder.h"

#include "engine/scene/ImageHeader.h"
#include "engine/scene/PngChunks.h"

#include <climits>
#include <cstdlib>
#include <memory>

// The decoder is compiled here, not taken from the system's stb library: that one leaves the
// decoder's working state in memory as malloc hands it over, so a damaged JPEG that lacks its
// Huffman or quantisation tables decodes from whatever that memory held (different pixels on
// every load), or trips one of the library's assertions and takes the game down. Zeroed
// allocations make every decode of the same bytes come out the same. Only its PNG and JPEG
// readers are compiled: the game has no other kind of picture, and the others (PNM's header
// reader overflows on a long number, for one) never see a file. (The header reader's calls end
// up here too.)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(block, size) std::realloc(block, size)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {

std::optional<DecodedImage> decodeImage(const std::uint8_t* data, std::size_t size,
                                        std::string* error) {
    auto fail = [error](const char* why) -> std::optional<DecodedImage> {
        if (error) {
            *error = why ? why : "unknown error";
        }
        return std::nullopt;
    };
    // The header first: a picture too large to hold, or a JPEG whose tables would overrun the
    // decoder's, is refused before the decoder allocates anything for it.
    std::string refusal;
    if (!readImageHeader(data, size, &refusal)) {
        return fail(refusal.c_str());
    }
    if (!pngChunksFit(data, size)) {
        return fail("a chunk runs past the end of the file");
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        return fail(stbi_failure_reason());
    }
    const stbi_uc* first = pixels.get();
    return DecodedImage{
        width, height,
        std::vector<std::uint8_t>(first, first + static_cast<std::size_t>(width) * height * 4)};
}

} // namespace engine
