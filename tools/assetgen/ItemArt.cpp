// Items: the power capsule marked P that pulses, and three colours of spinning gems.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Font.h"
#include "tools/assetgen/Paint.h"

#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

constexpr int kFrames = 6;

Picture powerCapsule(int frame)
{
    const int size = 48;
    Picture pic(size, size);
    Pen cr(pic);
    const double pulse = 0.5 + 0.5 * std::cos(frame * 2 * M_PI / kFrames);
    const double c = size / 2.0;
    // The pulse: a halo that swells and brightens, strongest on the first frame.
    paint::glow(cr, c, c, 17 + 7 * pulse, Colour::hex(0x7dffb0, 0.7 + 0.3 * pulse), 0.3);
    cairo_arc(cr, c, c, 18 + 5 * pulse, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.7, 1.0, 0.85, 0.25 + 0.5 * pulse);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Two-tone capsule lying across.
    paint::roundedRect(cr, c - 16, c - 11, 32, 22, 11);
    paint::flat(cr, paint::linear(0, c - 11, 0, c + 11,
                                  {{0.0, Colour::hex(0x9dffc8)},
                                   {0.55, Colour::hex(0x23c46a)},
                                   {1.0, Colour::hex(0x137a44)}}));
    paint::roundedRect(cr, c - 12, c - 9, 24, 5, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55 + 0.3 * pulse);
    cairo_fill(cr);
    Font::draw(cr, "P", c, c + 7.5, 20, Colour::hex(0xffffff), Font::Align::Centre, 1.6);
    return pic;
}

// A cut gem turning about its vertical axis: `frame` sets how much of its face is seen.
Picture gem(int frame, const Colour& c)
{
    const int size = 34;
    Picture pic(size, size);
    Pen cr(pic);
    const double cx = size / 2.0, cy = size / 2.0;
    const double turn = frame * M_PI / kFrames;
    const double wide = 0.3 + 0.7 * std::fabs(std::cos(turn));
    const double rx = 12 * wide, ry = 13;
    paint::glow(cr, cx, cy, 17, c.alpha(0.8), 0.25);
    paint::polygon(cr, {{cx - rx * 0.55, cy - ry * 0.75}, {cx + rx * 0.55, cy - ry * 0.75},
                        {cx + rx, cy - ry * 0.2}, {cx, cy + ry}, {cx - rx, cy - ry * 0.2}});
    paint::shaded(cr, c, 1.6, 0.35, 0.35);
    // Facets: the table and the lower cuts, shifting as the gem turns.
    const double shift = std::sin(turn) * rx * 0.4;
    paint::polygon(cr, {{cx - rx * 0.3 + shift, cy - ry * 0.75}, {cx + rx * 0.3 + shift, cy - ry * 0.75},
                        {cx + rx * 0.5 + shift, cy - ry * 0.2}, {cx - rx * 0.5 + shift, cy - ry * 0.2}});
    c.lighter(0.45).use(cr);
    cairo_fill(cr);
    paint::polygon(cr, {{cx - rx * 0.5 + shift, cy - ry * 0.2}, {cx + rx * 0.5 + shift, cy - ry * 0.2},
                        {cx, cy + ry}});
    c.darker(0.15).use(cr);
    cairo_fill(cr);
    // A glint on the frame that faces the light.
    if (frame == 0) {
        paint::glow(cr, cx - rx * 0.35, cy - ry * 0.5, 6, Colour::hex(0xffffff, 0.95), 0.2);
    } else {
        paint::ellipse(cr, cx - rx * 0.4 + shift * 0.5, cy - ry * 0.55, 1.6, 1.6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
    return pic;
}

} // namespace

void writeItemAssets(AssetWriter& out)
{
    AtlasBuilder atlas("item/Item");
    char name[32];
    for (int f = 1; f <= kFrames; ++f) {
        std::snprintf(name, sizeof name, "Item01%02d.png", f);
        atlas.add(name, powerCapsule(f - 1));
    }
    const struct {
        int number;
        Colour colour;
    } gems[] = {{8, Colour::hex(0x2fd47a)}, {9, Colour::hex(0xffc21f)}, {10, Colour::hex(0x3f8bff)}};
    for (const auto& g : gems)
        for (int f = 1; f <= kFrames; ++f) {
            std::snprintf(name, sizeof name, "Item%02d%02d.png", g.number, f);
            atlas.add(name, gem(f - 1, g.colour));
        }
    atlas.write(out);
}

} // namespace assetgen
