/*
 * Draws the application icon with cairo, a plane on a round sky badge, and writes it as one PNG
 * per size. Each size is drawn afresh from proportions of its edge rather than scaled from a
 * larger picture.
 */
#include "tools/assetgen/AppIcon.h"

#include "tools/assetgen/Colour.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PlaneArt.h"

#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {

constexpr int kIconSizes[] = {64, 128, 256};
// The plane's own box (PlaneArt.h).
constexpr double kPlaneWidth = 136.0;
constexpr double kPlaneHeight = 129.0;

} // namespace

Picture appIcon(int size)
{
    Picture pic(size, size);
    Pen cr(pic);
    const double s = size;
    const double c = s / 2.0;
    // The badge: a sky disc lit from the top, with a thin light rim so it reads on dark panels.
    paint::ellipse(cr, c, c, s * 0.47, s * 0.47);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.36, 0.72, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.06, 0.20, 0.46);
    cairo_set_source(cr, sky);
    // Keeps the circle's path, which the rim's stroke below uses again.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    // The rim straddles the disc's edge: at 256 it is 6.4 wide around radius 120.32, so it reaches
    // 123.52 and stays inside the half width of 128.
    cairo_set_line_width(cr, s / 40.0);
    Colour::hex(0xdff6ff, 0.9).use(cr);
    cairo_stroke(cr);
    // The plane, nose up, filling most of the disc.
    const double scale = s * 0.74 / kPlaneWidth;
    cairo_save(cr);
    // Moved before scaling, so the offset is in icon pixels: at 256 the plane is 189.44 wide and
    // starts at x = 33.28.
    cairo_translate(cr, c - kPlaneWidth * scale / 2.0, c - kPlaneHeight * scale / 2.0);
    cairo_scale(cr, scale, scale);
    drawPlane(cr, 1, true);
    cairo_restore(cr);
    return pic;
}

// Size 64 goes to dir/64x64/apps/name.png. A size that fails is reported and the rest are still
// tried; the result is true only if all were written.
bool writeAppIcons(const std::string& dir, const std::string& name)
{
    bool ok = true;
    for (int size : kIconSizes) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder =
            std::filesystem::path(dir) / (edge + "x" + edge) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string path = (folder / (name + ".png")).string();
        const Picture icon = appIcon(size);
        if (ec || cairo_surface_write_to_png(icon.cairoSurface(), path.c_str()) !=
                      CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: cannot write the icon %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace assetgen
