#pragma once

#include "engine/base/Rect.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What an atlas property list says, before any texture is involved.
struct AtlasData {
    struct Frame {
        std::string name;
        Rect rect; // texture pixels, origin top-left
        Vec2 offset;
        Size sourceSize;
    };
    std::vector<Frame> frames;
    std::string textureFileName; // relative to the property list's folder; may be empty
    Size textureSize;            // as the file states it; zero when absent
};

// Reads the XML property list of a sprite atlas: a top dict whose "frames" dict maps every
// frame name to a dict of frame, offset, rotated and sourceSize, and whose "metadata" dict holds
// format 2, textureFileName and size,
// with rects written "{{x,y},{w,h}}" and points and sizes "{x,y}". A file that is not XML, has
// no frames dict, or holds a bad rect, point or size gives nullopt and the reason; a frame marked
// rotated is skipped with a warning, since no atlas of the game rotates its pictures.
class AtlasReader {
public:
    struct Result {
        std::optional<AtlasData> atlas;
        std::string error;                 // why `atlas` is empty
        std::vector<std::string> warnings; // frames skipped
    };

    static Result parse(const char* text, std::size_t size);

    // "{{x,y},{w,h}}" and "{x,y}", spaces allowed; nullopt when malformed.
    static std::optional<Rect> parseRect(const std::string& text);
    static std::optional<Vec2> parsePoint(const std::string& text);
};

} // namespace engine
