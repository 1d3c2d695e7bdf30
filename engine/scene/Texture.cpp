#include "engine/scene/Texture.h"

#include "engine/base/Log.h"

#include <stb_image.h>

#include <limits>

namespace engine {

namespace {

bool sizeMatches(int width, int height, std::size_t bytes) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    return w <= std::numeric_limits<std::size_t>::max() / 4 / h && bytes == w * h * 4;
}

} // namespace

Texture* Texture::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!sizeMatches(width, height, rgba.size())) {
        log("Texture: %zu bytes do not make a %dx%d RGBA picture", rgba.size(), width, height);
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width = width;
    texture->height = height;
    texture->pixels = std::move(rgba);
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithImageData(const std::uint8_t* data, std::size_t size,
                                      const std::string& nameForLog) {
    if (!data || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        log("Texture: cannot decode picture '%s': no data", nameForLog.c_str());
        return nullptr;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) {
        log("Texture: cannot decode picture '%s': %s", nameForLog.c_str(), stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(decoded);
    Texture* texture = createWithPixels(w, h, std::move(rgba));
    if (texture) {
        texture->path = nameForLog;
    }
    return texture;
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
    ++contentVersion;
    releaseBackendTexture();
    return true;
}

void Texture::setSmooth(bool s) {
    smooth = s;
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
    releaseBackendTexture();
    uploadedId = renderer.createTexture(width, height, pixels.data());
    uploadedGeneration = renderer.getTextureGeneration();
    uploadedTo = renderer.getLiveness();
    uploadedRenderer = &renderer;
    if (uploadedId != 0 && !smooth) {
        renderer.setTextureSmoothing(uploadedId, false);
    }
    return uploadedId;
}

void Texture::releaseBackendTexture() {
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
