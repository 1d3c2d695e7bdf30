#include "engine/scene/ImageDecoder.h"

#include "engine/scene/ImageHeader.h"

#include <stb_image.h>

#include <climits>
#include <memory>

namespace engine {

std::optional<DecodedImage> decodeImage(const std::uint8_t* data, std::size_t size,
                                        std::string* error) {
    auto fail = [error](const char* why) -> std::optional<DecodedImage> {
        if (error) {
            *error = why ? why : "unknown error";
        }
        return std::nullopt;
    };
    // The header first: a picture too large to hold is refused before the decoder allocates
    // anything for it.
    std::string refusal;
    if (!readImageHeader(data, size, &refusal)) {
        return fail(refusal.c_str());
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
