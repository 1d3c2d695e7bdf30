#pragma once

#include "engine/ui/Widget.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::ui {

// Builds widget trees from our layout files (`*.ExportJson`, JSON; the format is documented in
// assets/UI/README.md).
//
// Nothing in a file stops a screen: an unknown widget type skips that widget (and its children)
// with a log line; an unknown field, or a field of the wrong JSON type or out of range, is a log
// line and is ignored. A missing or broken file is a log line and no root.
class LayoutReader {
public:
    // Deeper nesting than this is refused (its widgets are skipped with a log line).
    static constexpr int kMaxDepth = 48;

    static LayoutReader& getInstance();

    // The root widget (autoreleased) of the layout file, found through FileUtils; null when the
    // file is missing or broken. The file's text is kept until `purge`, so a screen built again
    // does not read the disk again.
    Widget* widgetFromFile(const std::string& file);
    // The same from layout text held in memory; `sourceName` names it in the log lines.
    static Widget* widgetFromText(std::string_view text, const std::string& sourceName);

    // Forgets the kept file texts.
    void purge() { fileTexts.clear(); }
    std::size_t getCachedFileCount() const { return fileTexts.size(); }

private:
    LayoutReader() = default;

    std::unordered_map<std::string, std::string> fileTexts;
};

} // namespace engine::ui
