#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// The named sprite frames of every loaded atlas. Names are global: a later file's frame of the
// same name replaces the earlier one.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads an atlas property list (found through FileUtils) with the texture its metadata names,
    // relative to the list's folder. A file loaded before is not read again. A malformed file
    // or a missing texture adds no frame and gives a log line, the first time only until the
    // file loads or the cache is emptied; returns whether frames were added (or were already
    // there).
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture file given by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when the cache lacks the name; looking up is how callers probe, so it does not log.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // For callers that log a frame they needed and did not find: true the first time `name` is
    // reported since the cache was emptied or last held that name, false after: a sprite set up
    // every frame would otherwise write the same line thousands of times.
    bool reportMissingFrame(const std::string& name);

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames a file added that no later file has replaced.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeAll();

    bool isFileLoaded(const std::string& plist) const;
    std::size_t getFrameCount() const { return frames.size(); }

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sourceFile; // full path of the list that added it; empty when added by hand
    };

    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string& textureFile, Texture* texture);
    void forgetFile(const std::string& sourceFile);

    std::unordered_map<std::string, Entry> frames;
    std::unordered_set<std::string> loadedFiles;
    std::unordered_set<std::string> reportedMissing;
    // Atlases whose failure to load was logged.
    std::unordered_set<std::string> reportedFiles;
};

} // namespace engine
