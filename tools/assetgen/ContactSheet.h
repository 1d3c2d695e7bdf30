#pragma once

#include "tools/assetgen/Picture.h"

#include <string>
#include <vector>

namespace assetgen {

// Every frame and picture file with its name on one sheet, for looking at the art as a whole.
class ContactSheet {
public:
    // Keeps a thumbnail: pictures up to the cell size at 1:1, larger ones scaled to fit.
    void add(const std::string& name, const Picture& picture);
    // Writes the sheet of the entries whose name contains one of the comma-separated fragments of
    // `filter` (all entries when it is empty).
    bool write(const std::string& file, const std::string& filter = "") const;
    std::size_t size() const { return entries.size(); }

    static constexpr int kCell = 168;

private:
    struct Entry {
        std::string name;
        Picture thumbnail;
        int width = 0, height = 0; // of the real picture
    };
    std::vector<Entry> entries;
};

} // namespace assetgen
