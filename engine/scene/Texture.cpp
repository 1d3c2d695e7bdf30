/*
 * Keeps a picture as file bytes, as decoded pixels or as both, and lends a renderer a copy on
 * demand. Creation from a file reads only the header; getTextureId later asks for a size-only
 * texture and, failing that, pulls the pixels through getPixels and decode. Whether `file` is
 * empty decides if pixels may be dropped after an upload, so whatever replaces or rejects the
 * bytes must empty it.
 */
#include "engine/scene/Texture.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include "engine/scene/ImageDecoder.h"
#include "engine/scene/ImageHeader.h"

#include <limits>
#include <optional>
#include <string>

namespace engine {

namespace {

// Divides instead of multiplying, so a huge size cannot wrap round to a small byte count that
// happens to match. The test for zero comes first because `h` is a divisor. A 2x3 picture needs
// exactly 24 bytes.
bool sizeMatches(int width, int height, std::size_t bytes) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    return w <= std::numeric_limits<std::size_t>::max() / 4 / h && bytes == w * h * 4;
}

// Empties `bytes` and hands its memory back (`bytes = {}` would keep the capacity).
void letGo(std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t>().swap(bytes);
}

} // namespace

Texture* Texture::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!sizeMatches(width, height, rgba.size())) {
        log("Texture: %zu bytes do not make a %dx%d RGBA picture", rgba.size(), width, height);
        return nullptr;
    }
    return created(new Texture(), [&](Texture* texture) {
        texture->width = width;
        texture->height = height;
        texture->pixels = std::move(rgba);
        texture->pixelsHeld = true;
    });
}

Texture* Texture::createWithImageData(std::vector<std::uint8_t> file,
                                      const std::string& nameForLog) {
    std::string refusal;
    const std::optional<ImageHeader> header = readImageHeader(file.data(), file.size(), &refusal);
    if (!header) {
        log("Texture: cannot decode picture '%s': %s", nameForLog.c_str(), refusal.c_str());
        return nullptr;
    }
    // Width and height are fixed here from the header while `pixelsHeld` stays false, which is
    // what makes getPixels decode later.
    return created(new Texture(), [&](Texture* texture) {
        texture->width = header->width;
        texture->height = header->height;
        texture->file = std::move(file);
        texture->path = nameForLog;
    });
}

Texture* Texture::createWithImageData(const std::uint8_t* data, std::size_t size,
                                      const std::string& nameForLog) {
    // Null data becomes an empty buffer whatever `size` says, and goes through the same header
    // check.
    return createWithImageData(data ? std::vector<std::uint8_t>(data, data + size)
                                    : std::vector<std::uint8_t>{},
                               nameForLog);
}

Texture::~Texture() {
    releaseBackendTexture();
}

bool Texture::setPixels(int w, int h, std::vector<std::uint8_t> rgba) {
    if (!sizeMatches(w, h, rgba.size())) {
        log("Texture: %zu bytes do not make a %dx%d RGBA picture", rgba.size(), w, h);
        return false;
    }
    width = w;
    height = h;
    pixels = std::move(rgba);
    pixelsHeld = true;
    // The old bytes must go: getTextureId would otherwise drop the new pixels after uploading
    // them, and the next decode would bring the old picture back.
    letGo(file);
    ++contentVersion;
    releaseBackendTexture();
    return true;
}

const std::vector<std::uint8_t>& Texture::getPixels() const {
    if (!pixelsHeld) {
        decode();
    }
    return pixels;
}

void Texture::decode() const {
    // Set before the outcome is known because both outcomes leave a full buffer: the decoded
    // picture or a transparent one. Failed attempts are counted too.
    pixelsHeld = true;
    ++decodeCount;
    std::string error;
    std::optional<DecodedImage> image = decodeImage(file.data(), file.size(), &error);
    if (image && (image->width != width || image->height != height)) {
        error = "its pixels are " + std::to_string(image->width) + "x" +
                std::to_string(image->height) + ", not the header's " + std::to_string(width) +
                "x" + std::to_string(height);
        image.reset();
    }
    if (image) {
        pixels = std::move(image->rgba);
        return;
    }
    log("Texture: cannot decode picture '%s': %s; it stays transparent", path.c_str(),
        error.c_str());
    // Bytes that failed once fail again: the transparent picture is what is kept.
    letGo(file);
    // With `file` now empty, getTextureId keeps this buffer after an upload. The cast comes first
    // so the product is computed in size_t; 2x3 gives 24 zero bytes.
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void Texture::setSmooth(bool s) {
    smooth = s;
    // Without a live copy the choice is only remembered, and getTextureId applies it after the
    // next upload.
    if (Renderer* r = liveUploadRenderer(); r && uploadedId != 0) {
        r->setTextureSmoothing(uploadedId, smooth);
    }
}

Renderer* Texture::liveUploadRenderer() const {
    std::shared_ptr<const Renderer*> alive = uploadedTo.lock();
    return alive ? const_cast<Renderer*>(*alive) : nullptr;
}

TextureId Texture::getTextureId(Renderer& drawingThrough) {
    Renderer& renderer = drawingThrough.getTextureOwner();
    // The same address with a live token is the same renderer: one built later at that address
    // would come with a token of its own, and ours would have expired.
    if (uploadedId != 0 && uploadedRenderer == &renderer && !uploadedTo.expired() &&
        uploadedGeneration == renderer.getTextureGeneration()) {
        return uploadedId;
    }
    // Frees any copy held elsewhere or from an older generation before its id is overwritten,
    // since nothing else remembers that id.
    releaseBackendTexture();
    // A renderer that never reads pixels takes the size alone, and the file stays undecoded.
    uploadedId = pixelsHeld ? 0 : renderer.createSizeOnlyTexture(width, height);
    // Zero here means the pixels were already in memory or the renderer gave no size-only texture.
    // Either way the real pixels are uploaded, decoded first if need be.
    if (uploadedId == 0) {
        uploadedId = renderer.createTexture(width, height, getPixels().data());
        // After a failed upload the pixels stay, so the next try need not decode again.
        if (uploadedId != 0 && !file.empty()) {
            // The renderer has its copy now, and the file can give the pixels again.
            letGo(pixels);
            pixelsHeld = false;
        }
    }
    // Recorded even when the upload failed; the zero id alone makes the next call try again.
    uploadedGeneration = renderer.getTextureGeneration();
    uploadedTo = renderer.getLiveness();
    uploadedRenderer = &renderer;
    if (uploadedId != 0 && !smooth) {
        renderer.setTextureSmoothing(uploadedId, false);
    }
    return uploadedId;
}

void Texture::releaseBackendTexture() {
    // If the renderer is gone there is nobody to call, and the id is simply forgotten. Clearing
    // all three fields makes a second call harmless, as when setPixels is followed by the
    // destructor.
    if (uploadedId != 0) {
        // After a device reset the id is stale; renderers ignore stale ids.
        if (Renderer* r = liveUploadRenderer()) {
            r->destroyTexture(uploadedId);
        }
    }
    uploadedId = 0;
    uploadedTo.reset();
    uploadedRenderer = nullptr;
}

} // namespace engine
