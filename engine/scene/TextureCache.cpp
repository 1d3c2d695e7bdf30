/*
 * Shares textures between callers by mapping a resolved path, or a key given by hand, to one
 * texture. addImage looks in the map first, then reads the file and stores the result under its
 * key. Pictures that Texture rejects are remembered and not read again until removeAllTextures,
 * while files not found are looked for on each request and only their log line is limited.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <utility>
#include <vector>

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

// An unresolved name serves as its own key, which lets addImage find a texture added by hand under
// a name that is not a file.
std::string TextureCache::keyFor(const std::string& file) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    return full.empty() ? file : full;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (file.empty()) {
        log("TextureCache: no picture name given");
        return nullptr;
    }
    const std::string key = keyFor(file);
    if (auto it = textures.find(key); it != textures.end()) {
        return it->second.get();
    }
    if (refused.contains(key)) {
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> data = FileUtils::getInstance().getDataFromFile(file);
    if (!data) {
        if (notFound.insert(file).second) {
            log("TextureCache: picture '%s' not found", file.c_str());
        }
        return nullptr;
    }
    Texture* texture = Texture::createWithImageData(std::move(*data), file);
    if (!texture) {
        refused.insert(key);
        return nullptr;
    }
    // Replaces the name given at creation with the resolved key, so a later decoding error logs
    // that key.
    texture->setPath(key);
    textures[key] = texture;
    return texture;
}

bool TextureCache::reportMissingPicture(const std::string& file) {
    return reportedMissing.insert(file).second;
}

// The exact key is tried first because addTexture stores keys unresolved; the second lookup serves
// names that addImage resolved.
Texture* TextureCache::getTextureForKey(const std::string& file) const {
    if (auto it = textures.find(file); it != textures.end()) {
        return it->second.get();
    }
    auto it = textures.find(keyFor(file));
    return it == textures.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (!texture || key.empty()) {
        return;
    }
    textures[key] = texture;
}

// One texture may sit under several keys, and this removes them all.
void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& file) {
    if (textures.erase(file) == 0) {
        textures.erase(keyFor(file));
    }
}

// A count of 1 means the map alone holds the texture. Cached sprite frames hold theirs too, so
// unused frames must be dropped first for their textures to go.
void TextureCache::removeUnusedTextures() {
    std::erase_if(textures,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    // Let go outside the map: nothing a texture does on the way out may see a half-cleared map.
    auto old = std::move(textures);
    textures.clear();
    refused.clear();
    notFound.clear();
    reportedMissing.clear();
}

// The keys are copied, so a caller can remove textures while walking the list.
std::vector<std::string> TextureCache::getKeys() const {
    std::vector<std::string> keys;
    keys.reserve(textures.size());
    for (const auto& [key, texture] : textures) {
        keys.push_back(key);
    }
    return keys;
}

// Counts only textures still in the map; removing one takes its decodes out of the sum.
int TextureCache::getDecodeCount() const {
    int decodes = 0;
    for (const auto& [key, texture] : textures) {
        decodes += texture->getDecodeCount();
    }
    return decodes;
}

// Drops just the backend copies. Each texture keeps its pixels or file bytes and uploads again
// when next drawn, without reading the disk.
void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures) {
        texture->releaseBackendTexture();
    }
}

} // namespace engine
