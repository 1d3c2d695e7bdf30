#pragma once

#include "tools/assetgen/Picture.h"

#include <string>

namespace assetgen {

class ContactSheet;

// Writes finished assets below the output folder (making folders as needed) and shows each
// picture to the contact sheet, when there is one. Failures are remembered, not thrown.
class AssetWriter {
public:
    AssetWriter(std::string outputDir, ContactSheet* sheet);

    void png(const std::string& relative, const Picture& picture, bool showOnSheet = true);
    // JPEG has no alpha: the picture is laid over `background` first.
    void jpeg(const std::string& relative, const Picture& picture, unsigned background = 0xffffff);
    void text(const std::string& relative, const std::string& content);
    void bytes(const std::string& relative, const std::string& content) { text(relative, content); }
    void sheet(const std::string& name, const Picture& picture);

    bool ok() const { return failures == 0; }
    int fileCount() const { return files; }

private:
    std::string pathFor(const std::string& relative);

    std::string root;
    ContactSheet* contactSheet;
    int failures = 0;
    int files = 0;
};

} // namespace assetgen
