// Feeds arbitrary bytes, as a picture file, down the road every picture of the game takes:
// TextureCache::addImage finds and reads the file, sizes the texture from the file's header and
// decodes the pixels when they are first needed. Whatever the file holds:
//   - the cache refuses it exactly when it has no picture header, and then says so in the log;
//   - a texture it gives has the header's size, stays undecoded until its pixels are asked
//     for, then decodes once;
//   - its pixels are the decoder's pixels when the file decodes to the header's size, and
//     otherwise (with a log line) a transparent picture of that size, never something between.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/ImageDecoder.h"
#include "engine/scene/ImageHeader.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "tests/fuzz/ScratchFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path folder;

// A header may promise up to half a billion pixels; the pixels are only asked for up to this
// many, to keep each run small.
constexpr std::int64_t kDecodedPixels = 1 << 18;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = fuzz::makeScratchFolder("cirrus-texture-fuzz");
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance().setSearchPaths({folder.string()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeFile(folder / "picture.png", data, size);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // Every input is a new file under the same name: the cache would otherwise remember the
    // last refusal of that name, and say it only once.
    cache.removeAllTextures();
    const std::optional<engine::ImageHeader> header = engine::readImageHeader(data, size);

    engine::LogCapture capture;
    engine::Texture* texture = cache.addImage("picture.png");
    check((texture != nullptr) == header.has_value());
    if (!texture) {
        check(!capture.lines().empty()); // a refused picture always says why
        return 0;
    }
    check(texture->getPixelsWide() == header->width && texture->getPixelsHigh() == header->height);
    check(!texture->hasPixels() && texture->getDecodeCount() == 0);

    const std::int64_t pixels = std::int64_t{header->width} * header->height;
    if (pixels <= kDecodedPixels) {
        capture.clear();
        const std::vector<std::uint8_t>& rgba = texture->getPixels();
        check(texture->getDecodeCount() == 1 && texture->hasPixels());
        check(rgba.size() == static_cast<std::size_t>(pixels) * 4);
        const std::optional<engine::DecodedImage> decoded = engine::decodeImage(data, size);
        if (decoded && decoded->width == header->width && decoded->height == header->height) {
            check(rgba == decoded->rgba && capture.lines().empty());
        } else {
            check(std::all_of(rgba.begin(), rgba.end(), [](std::uint8_t b) { return b == 0; }));
            check(!capture.lines().empty());
        }
        texture->getPixels();
        check(texture->getDecodeCount() == 1);
        check(texture->getPixelsWide() == header->width &&
              texture->getPixelsHigh() == header->height);
    }

    cache.removeTextureForKey("picture.png");
    engine::AutoreleasePool::getInstance().clear();
    check(cache.getTextureCount() == 0);
    return 0;
}
