#pragma once

#include "engine/ui/ArmatureData.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// The armatures of every loaded armature file (`*.ExportJson` of kind "armature", documented in
// assets/UI/README.md), by armature name; a later file's armature of the same name replaces the
// earlier one. Loading a file also adds the atlases it names to the sprite-frame cache.
// A missing or broken file is a log line and adds nothing; a broken part, track or key is a log
// line and is left out.
class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();

    // Loads the file through FileUtils (once); false when it is missing or broken.
    bool addArmatureFileInfo(const std::string& file);
    // The same from text held in memory; `sourceName` names it in the log lines and for removal.
    bool addArmatureFromText(std::string_view text, const std::string& sourceName);
    void removeArmatureFileInfo(const std::string& file);

    // Null when no loaded file has that armature.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isFileLoaded(const std::string& file) const { return files.count(file) != 0; }
    // The armatures a loaded file brought, in file order; empty for a file not loaded.
    std::vector<std::string> getArmatureNames(const std::string& file) const;

    // Forgets every armature; armatures already made keep their data.
    void purge();

private:
    ArmatureDataManager() = default;

    struct Entry {
        std::shared_ptr<const ArmatureData> data;
        std::string sourceFile;
    };
    std::unordered_map<std::string, Entry> armatures;
    std::unordered_map<std::string, std::vector<std::string>> files;
};

} // namespace engine::ui
