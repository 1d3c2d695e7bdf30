#pragma once

#include "tools/assetgen/Picture.h"

#include <string>
#include <vector>

namespace assetgen {

class AssetWriter;

// Collects named frames, trims their transparent margins, packs them into one texture and
// writes the texture with its property list ("<base>.png" and "<base>.plist").
class AtlasBuilder {
public:
    // `base` is the path without extension below the assets folder, e.g. "bullet/Bullet".
    explicit AtlasBuilder(std::string base);

    // `trim` off keeps the whole picture (full-screen pictures and map tiles).
    void add(const std::string& frameName, Picture picture, bool trim = true);
    // Another name for a frame added before: both names show the same pixels.
    void alias(const std::string& frameName, const std::string& sameAs);

    // Packs and writes; false when the frames do not fit the largest texture.
    bool write(AssetWriter& out);

    const std::string& base() const { return basePath; }

private:
    struct Frame {
        std::string name;
        Picture picture;
        int aliasOf = -1;
        // Trimmed rect inside the picture.
        int tx = 0, ty = 0, tw = 0, th = 0;
        // Place in the texture.
        int x = 0, y = 0;
    };

    void trimFrame(Frame& f, bool trim) const;
    std::string plistText(int texW, int texH) const;

    std::string basePath;
    std::vector<Frame> frames;
};

} // namespace assetgen
