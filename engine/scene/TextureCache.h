#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Every picture loaded from a file, once, by its full path.
class TextureCache {
public:
    static TextureCache& getInstance();

    // Finds the file through FileUtils and reads it (PNG or JPEG) the first time; the same
    // texture afterwards. Its size comes from the file header; the pixels are decoded when a
    // renderer or a caller first needs them (Texture). A missing file, or one whose header is
    // not a picture's (or gives a size too large to hold), is null, with a log line the first
    // time; a file refused for its header is not read again until the cache is emptied.
    Texture* addImage(const std::string& file);
    // For callers that log what a picture they needed and did not get means to them: true
    // the first time `file` is reported since the cache was emptied. A sprite made per bullet
    // from a missing picture would otherwise repeat the same line for every bullet.
    bool reportMissingPicture(const std::string& file);
    // The cached texture of a file, or null; never loads.
    Texture* getTextureForKey(const std::string& file) const;
    // Puts a texture made elsewhere under a key of its own.
    void addTexture(Texture* texture, const std::string& key);

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& file);
    // Drops the textures nothing but the cache holds any more.
    void removeUnusedTextures();
    void removeAllTextures();

    // Every cached texture uploads itself again on its next draw (the drawing surface was made
    // anew and the old copies are gone).
    void reloadAllTextures();

    std::size_t getTextureCount() const { return textures.size(); }
    // Every key, for tests and benchmarks that go over the whole cache.
    std::vector<std::string> getKeys() const;
    // Decodes the cached pictures have done so far (each does at most one): 0 while nothing
    // has needed their pixels, as in a headless run.
    int getDecodeCount() const;

private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;

    std::unordered_map<std::string, RefPtr<Texture>> textures;
    // Full paths of files whose header was refused.
    std::unordered_set<std::string> refused;
    // Names the cache said it could not find, and names its callers reported.
    std::unordered_set<std::string> notFound;
    std::unordered_set<std::string> reportedMissing;
};

} // namespace engine
