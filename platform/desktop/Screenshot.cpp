#include "platform/desktop/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/base/FileWriter.h"

#include <cerrno>
#include <cstdint>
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

namespace {

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

} // namespace

std::string writeScreenshotFile(const std::string& folder, const std::tm& when,
                                const std::string& png, std::string& error) {
    if (folder.empty()) {
        // The working folder is not the player's to fill.
        error = "there is no data folder to keep it in";
        return {};
    }
    const std::string prefix = folder.back() == '/' ? folder : folder + '/';
    for (int index = 1;; ++index) {
        // The name is taken by whatever is there, a dangling link or a FIFO included: the
        // writer makes a file of its own or none.
        engine::FileWriter file(prefix + screenshotFileName(when, index),
                                engine::FileWriter::Mode::CreateNew);
        if (!file.isOpen() && file.errorNumber() == EEXIST) {
            continue;
        }
        file.write(png);
        if (!file.finish()) {
            error = file.error();
            return {};
        }
        return file.path();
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
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return {};
    }
    // The window has no see-through parts; what alpha the drawing left is not the picture's.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    std::string png;
    if (stbi_write_png_to_func(&appendBytes, &png, width, height, 4, pixels.data(), width * 4) ==
        0) {
        error = "cannot encode the picture";
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return writeScreenshotFile(folder, local, png, error);
}

} // namespace host
