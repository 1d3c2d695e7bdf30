/*
 * Reads the renderer's picture into memory, picks a file name that is not taken and writes a PNG
 * there. saveScreenshot() runs these steps in order, while the naming functions receive the time
 * and the existence test from their caller and so consult neither the clock nor the disk
 * themselves.
 */
#include "platform/desktop/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace host {

std::string screenshotFileName(const std::tm& when, int sameSecondIndex) {
    // For a four-digit year the stamp takes 8 digits, a dash and 6 digits: 15 characters and the
    // terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    std::string name = std::string("screenshot-") + stamp;
    if (sameSecondIndex > 1) {
        // Appended piece by piece: GCC 12 takes "literal" + to_string for an overlapping copy.
        name += '-';
        name += std::to_string(sameSecondIndex);
    }
    name += ".png";
    return name;
}

std::string freeScreenshotPath(const std::string& folder, const std::tm& when,
                               const std::function<bool(const std::string&)>& exists) {
    const std::filesystem::path base = folder.empty() ? std::filesystem::path(".")
                                                      : std::filesystem::path(folder);
    // The loop ends only when exists() answers false, so a test passed in here must do so for some
    // index.
    for (int index = 1;; ++index) {
        const std::string path = (base / screenshotFileName(when, index)).string();
        if (!exists(path)) {
            return path;
        }
    }
}

std::string saveScreenshot(SDL_Renderer* renderer, const std::string& folder,
                           std::string& error) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        error = std::string("no picture to read: ") + SDL_GetError();
        return {};
    }
    // The cast comes first so that the product is computed in size_t, not int. Rows are packed at
    // width * 4 bytes, and the read and the PNG writer below must both be given that same pitch.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // RGBA32 means the bytes lie in the order R, G, B, A on any processor, which is what the PNG
    // writer expects for 4 channels and why alpha is at offset 3.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return {};
    }
    // The window has no see-through parts; what alpha the drawing left is not the picture's.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = freeScreenshotPath(folder, local, [](const std::string& p) {
        std::error_code ignored;
        // An error makes this return false, so a path that cannot be checked counts as free and
        // the search still ends.
        return std::filesystem::exists(p, ignored);
    });
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "cannot write " + path;
        return {};
    }
    return path;
}

} // namespace host
