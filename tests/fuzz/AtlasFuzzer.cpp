// Feeds arbitrary bytes to the atlas property-list reader: whatever the file holds, reading it
// must neither crash nor hand back a frame with a negative size or a non-finite number.

#include "engine/scene/AtlasReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AtlasReader::Result result =
        engine::AtlasReader::parse(reinterpret_cast<const char*>(data), size);
    if (!result.atlas) {
        if (result.error.empty()) {
            std::abort(); // a rejected file always says why
        }
        return 0;
    }
    for (const engine::AtlasData::Frame& frame : result.atlas->frames) {
        const engine::Rect& r = frame.rect;
        if (!finite(r.origin.x) || !finite(r.origin.y) || !finite(r.size.width) ||
            !finite(r.size.height) || r.size.width < 0 || r.size.height < 0 ||
            !finite(frame.offset.x) || !finite(frame.offset.y) || frame.sourceSize.width < 0 ||
            frame.sourceSize.height < 0) {
            std::abort();
        }
    }
    return 0;
}
