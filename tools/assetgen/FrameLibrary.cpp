/*
 * Finds pictures and atlas frames by name and hands them out as cairo surfaces. Loading a property
 * list records where each frame lies in its texture; drawing clips that region out of the sheet
 * and puts it back at its place in the untrimmed box. Surfaces are cached on first use and belong
 * to the library, so callers must not destroy them.
 */
#include "tools/assetgen/FrameLibrary.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

FrameLibrary::~FrameLibrary()
{
    // A picture that could not be read is kept as null, hence the check; cut frames are stored
    // only once created.
    for (auto& [name, s] : textures)
        if (s)
            cairo_surface_destroy(s);
    for (auto& [name, s] : cutFrames)
        cairo_surface_destroy(s);
}

void FrameLibrary::load(const std::string& plist)
{
    std::ifstream f(root + "/" + plist);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    // Drops the six characters of ".plist", so "UI/A.plist" looks for its texture in "UI/A.png".
    const std::string png = plist.substr(0, plist.size() - 6) + ".png";
    cairo_surface_t* tex = picture(png);
    if (!tex)
        return;
    std::size_t pos = text.find("<key>frames</key>");
    if (pos == std::string::npos)
        return;
    while ((pos = text.find("<key>", pos + 1)) != std::string::npos) {
        std::size_t end = text.find("</key>", pos);
        std::string name = text.substr(pos + 5, end - pos - 5);
        if (name == "metadata")
            break;
        if (name == "frame" || name == "offset" || name == "rotated" || name == "sourceSize")
            continue;
        Frame fr{};
        fr.texture = tex;
        std::size_t r = text.find("<string>{{", end);
        // The 8 skips "<string>"; the 25 and 29 below skip the whole matched text, so key and
        // string must stand back to back.
        std::sscanf(text.c_str() + r + 8, "{{%d,%d},{%d,%d}}", &fr.x, &fr.y, &fr.w, &fr.h);
        std::size_t o = text.find("<key>offset</key><string>", end);
        std::sscanf(text.c_str() + o + 25, "{%d,%d}", &fr.ox, &fr.oy);
        std::size_t s = text.find("<key>sourceSize</key><string>", end);
        std::sscanf(text.c_str() + s + 29, "{%d,%d}", &fr.sw, &fr.sh);
        frames[name] = fr;
    }
}

cairo_surface_t* FrameLibrary::picture(const std::string& file)
{
    auto it = textures.find(file);
    if (it != textures.end())
        return it->second;
    cairo_surface_t* s = cairo_image_surface_create_from_png((root + "/" + file).c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "preview: cannot read %s\n", file.c_str());
        cairo_surface_destroy(s);
        s = nullptr;
    }
    // A failure is cached too, so a missing file is tried and reported once.
    textures[file] = s;
    return s;
}

cairo_surface_t* FrameLibrary::frame(const std::string& name)
{
    auto cut = cutFrames.find(name);
    if (cut != cutFrames.end())
        return cut->second;
    auto it = frames.find(name);
    if (it == frames.end()) {
        std::fprintf(stderr, "preview: no frame %s\n", name.c_str());
        return nullptr;
    }
    const Frame& f = it->second;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.sw, f.sh);
    cairo_t* cr = cairo_create(s);
    draw(cr, name, 0, 0, 1.0, 0.0, false, 0.0, 0.0);
    cairo_destroy(cr);
    cutFrames[name] = s;
    return s;
}

void FrameLibrary::draw(cairo_t* cr, const std::string& name, double x, double y, double scale,
                        double rotation, bool nearest, double ax, double ay)
{
    auto it = frames.find(name);
    if (it == frames.end()) {
        std::fprintf(stderr, "preview: no frame %s\n", name.c_str());
        return;
    }
    const Frame& f = it->second;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rotation * M_PI / 180.0);
    cairo_scale(cr, scale, scale);
    // Top-left of the trimmed picture inside its source box, y down.
    double left = (f.sw - f.w) / 2.0 + f.ox - f.sw * ax;
    // The offset counts y up, so it is subtracted: h 40 in sh 80 with oy 10 and ay 0.5 gives 20 -
    // 10 - 40 = -30.
    double top = (f.sh - f.h) / 2.0 - f.oy - f.sh * ay;
    cairo_rectangle(cr, left, top, f.w, f.h);
    cairo_clip(cr);
    // Shifts the sheet so that its pixel (f.x, f.y) lands on (left, top); the clip hides the
    // neighbouring frames.
    cairo_set_source_surface(cr, f.texture, left - f.x, top - f.y);
    if (nearest)
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace assetgen
