/*
 * Keeps named frames in one map and fills it from atlas files or by hand. The file loaders all end
 * in load, which resolves the path, parses the list, finds the texture and checks the frames
 * before it writes to the map. A full path in loadedFiles makes a repeated request return early,
 * so code that takes a frame away from a file must drop that path too, mostly through forgetFile.
 * The two reported sets only limit logging; they never block a load or a lookup.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/AtlasReader.h"
#include "engine/scene/TextureCache.h"

#include <vector>

namespace engine {

namespace {

// The slash is kept so that a file name can be appended: "ui/a.plist" gives "ui/", and "a.plist"
// gives an empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts as an extension only after the last slash: "ui/a.plist" becomes "ui/a.png", while
// "v1.2/atlas" becomes "v1.2/atlas.png".
std::string withPngExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, std::string(), nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return load(plist, textureFile, nullptr);
}

// Null is refused here because load takes a null texture as a request to find the picture itself.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    if (!texture) {
        log("SpriteFrameCache: no texture given for atlas '%s'", plist.c_str());
        return false;
    }
    return load(plist, std::string(), texture);
}

// The picture comes from the given texture, else from textureFile, else from the atlas. A file
// already loaded returns true before these are looked at, so another texture passed on a second
// call changes nothing.
bool SpriteFrameCache::load(const std::string& plist, const std::string& textureFile,
                            Texture* texture) {
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(plist);
    // A broken atlas is tried again whenever it is asked for (every battle asks again), but
    // said once.
    const bool firstFailure = !reportedFiles.contains(plist);
    // Marks the list under the name the caller used. firstFailure was read before this, so it
    // keeps its value for the whole attempt.
    auto fail = [&] {
        reportedFiles.insert(plist);
        return false;
    };
    if (fullPath.empty()) {
        if (firstFailure) {
            log("SpriteFrameCache: atlas '%s' not found", plist.c_str());
        }
        return fail();
    }
    if (loadedFiles.contains(fullPath)) {
        return true;
    }
    std::optional<std::string> text = files.getStringFromFile(fullPath);
    if (!text) {
        if (firstFailure) {
            log("SpriteFrameCache: atlas '%s' cannot be read", plist.c_str());
        }
        return fail();
    }
    AtlasReader::Result parsed = AtlasReader::parse(text->data(), text->size());
    // Warnings do not stop the load; a list that parses with some still adds its frames.
    if (firstFailure) {
        for (const std::string& warning : parsed.warnings) {
            log("SpriteFrameCache: atlas '%s': %s", plist.c_str(), warning.c_str());
        }
    }
    if (!parsed.atlas) {
        if (firstFailure) {
            log("SpriteFrameCache: atlas '%s' is malformed (%s); no frames added", plist.c_str(),
                parsed.error.c_str());
        }
        return fail();
    }
    const AtlasData& atlas = *parsed.atlas;

    if (!texture) {
        std::string picture = textureFile;
        if (picture.empty()) {
            // For "/res/ui/a.plist", the metadata name "b.png" gives "/res/ui/b.png"; without a
            // name the result is "/res/ui/a.png".
            picture = atlas.textureFileName.empty() ? withPngExtension(fullPath)
                                                    : folderOf(fullPath) + atlas.textureFileName;
        }
        texture = TextureCache::getInstance().addImage(picture);
        if (!texture) {
            if (firstFailure) {
                log("SpriteFrameCache: texture '%s' of atlas '%s' is missing; no frames added",
                    picture.c_str(), plist.c_str());
            }
            return fail();
        }
    }

    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // The whole list is checked before the first frame is stored, so one bad rect leaves the map
    // as it was. Touching the edge is allowed: in a texture 256 wide, x 200 with width 56 passes
    // and width 57 fails.
    for (const AtlasData::Frame& f : atlas.frames) {
        if (f.rect.getMaxX() > texW || f.rect.getMaxY() > texH) {
            if (firstFailure) {
                log("SpriteFrameCache: frame '%s' of atlas '%s' lies outside its %gx%g texture; "
                    "no frames added",
                    f.name.c_str(), plist.c_str(), static_cast<double>(texW),
                    static_cast<double>(texH));
            }
            return fail();
        }
    }
    for (const AtlasData::Frame& f : atlas.frames) {
        Entry& entry = frames[f.name];
        // A new name starts with an empty source, which forgetFile ignores. If atlas B replaces a
        // frame of atlas A, A leaves loadedFiles, and asking for A again reads it and takes the
        // name back.
        if (entry.sourceFile != fullPath) {
            forgetFile(entry.sourceFile);
        }
        entry = Entry{SpriteFrame::create(texture, f.rect, f.offset, f.sourceSize), fullPath};
        reportedMissing.erase(f.name);
    }
    loadedFiles.insert(fullPath);
    reportedFiles.erase(plist);
    return true;
}

void SpriteFrameCache::forgetFile(const std::string& sourceFile) {
    // A file that lost one of its frames is read again when it is asked for again.
    if (!sourceFile.empty()) {
        loadedFiles.erase(sourceFile);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) {
        return;
    }
    Entry& entry = frames[name];
    // This has to come before the assignment below, which overwrites the old source path.
    forgetFile(entry.sourceFile);
    entry = Entry{frame, std::string()};
    reportedMissing.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames.find(name);
    return it == frames.end() ? nullptr : it->second.frame.get();
}

bool SpriteFrameCache::reportMissingFrame(const std::string& name) {
    return reportedMissing.insert(name).second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames.find(name);
    if (it != frames.end()) {
        // The path lives inside the entry, so it is used before the erase. The file's other frames
        // stay in the map.
        forgetFile(it->second.sourceFile);
        frames.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    if (fullPath.empty()) {
        // A list that can no longer be resolved is matched by the name as given, so passing its
        // full path still removes its frames.
        fullPath = plist;
    }
    std::erase_if(frames, [&](const auto& entry) { return entry.second.sourceFile == fullPath; });
    loadedFiles.erase(fullPath);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(frames, [this](const auto& entry) {
        // A count of 1 is the entry's own reference. The pointer needs no null check because both
        // places that fill entries store a real frame.
        if (entry.second.frame->getReferenceCount() != 1) {
            return false;
        }
        forgetFile(entry.second.sourceFile);
        return true;
    });
}

void SpriteFrameCache::removeAll() {
    // The frames are released when `old` goes out of scope, after the map and all three sets have
    // been emptied.
    auto old = std::move(frames);
    frames.clear();
    loadedFiles.clear();
    reportedMissing.clear();
    reportedFiles.clear();
}

// Turns false as soon as one of the file's frames is replaced or removed, even while the others
// are still cached.
bool SpriteFrameCache::isFileLoaded(const std::string& plist) const {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    return loadedFiles.contains(fullPath.empty() ? plist : fullPath);
}

} // namespace engine
