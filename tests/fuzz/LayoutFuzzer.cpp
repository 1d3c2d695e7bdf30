// Feeds arbitrary bytes to the layout reader: whatever the file holds, reading it must neither
// crash nor build a tree with a negative or non-finite size or place, and a file that gives no
// tree always says why. (Armature files, the other kind of *.ExportJson, have ArmatureFuzzer.)

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(const engine::Node& node, int depth) {
    const engine::Size& size = node.getContentSize();
    const engine::Vec2 p = node.getPosition();
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 ||
        size.height < 0 || !std::isfinite(p.x) || !std::isfinite(p.y) ||
        depth > engine::ui::LayoutReader::kMaxDepth + 2) {
        std::abort();
    }
    for (const engine::Node* child : node.getChildren()) {
        check(*child, depth + 1);
    }
}

} // namespace

// The engine starts as a host starts it: the director first, so the nodes built here find
// their scheduler.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Director::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogToStderr(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        engine::LogCapture capture;
        engine::RefPtr<engine::ui::Widget> root =
            engine::ui::LayoutReader::widgetFromText(text, "fuzz.ExportJson");
        if (!root) {
            if (capture.lines().empty()) {
                std::abort(); // a refused file always says why
            }
        } else {
            if (!dynamic_cast<engine::ui::Layout*>(root.get())) {
                std::abort(); // the root is always a panel
            }
            check(*root, 0);
        }
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
