#pragma once

#include <cairo.h>
#include <map>
#include <string>

namespace assetgen {

// The baked atlases and picture files of an asset folder, read back for the preview screens.
class FrameLibrary {
public:
    explicit FrameLibrary(std::string assetsDir) : root(std::move(assetsDir)) {}
    ~FrameLibrary();
    FrameLibrary(const FrameLibrary&) = delete;
    FrameLibrary& operator=(const FrameLibrary&) = delete;

    // Reads an atlas property list and its texture; its frames become drawable by name.
    void load(const std::string& plist);
    // A picture file below the asset folder (null when it cannot be read).
    cairo_surface_t* picture(const std::string& file);
    // A frame cut out of its atlas at its untrimmed size (null when no atlas has it).
    cairo_surface_t* frame(const std::string& name);
    bool hasFrame(const std::string& name) const { return frames.count(name) != 0; }

    // Draws a frame with its anchor at (x, y) in y-down pixels.
    void draw(cairo_t* cr, const std::string& name, double x, double y, double scale = 1.0,
              double rotation = 0.0, bool nearest = false, double ax = 0.5, double ay = 0.5);

private:
    struct Frame {
        cairo_surface_t* texture;
        int x, y, w, h, ox, oy, sw, sh;
    };
    std::string root;
    std::map<std::string, cairo_surface_t*> textures;
    std::map<std::string, Frame> frames;
    std::map<std::string, cairo_surface_t*> cutFrames;
};

} // namespace assetgen
