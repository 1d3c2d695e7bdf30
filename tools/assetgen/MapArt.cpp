// Battle maps, five themes. Each level atlas holds: the main map "LevelMapNN.png" (1280 x 720,
// scrolling, tiles vertically), a static backdrop, a slow low layer and four middle pieces; the
// last three are drawn at half size because the battle shows them at scale 2. The main map is
// the nearest layer and is mostly see-through, so the slower layers show beneath it. Colours are
// kept muted so that planes, bullets and items stay in front.

#include "tools/assetgen/Art.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Rng.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace assetgen {
namespace {

constexpr int kMapW = 1280, kMapH = 720;
// The main map repeats every 719 rows, and its last row repeats its first, so the bottom row
// equals the top row and the two copies the battle stacks 719 px apart, overlapping by that
// row, join without a seam.
constexpr int kPeriod = kMapH - 1;
// The backdrop and the other slow layers are drawn at half size: the battle shows them at scale 2.
constexpr int kBackdropW = 640, kBackdropH = 360;

using DrawAt = std::function<void(cairo_t*, double dy)>;

// Draws an element of the tile at its place and again one period up or down where it crosses
// the tile's top or bottom edge.
void wrapped(cairo_t* cr, double y, double extent, const DrawAt& draw)
{
    draw(cr, 0);
    if (y - extent < 0)
        draw(cr, kPeriod);
    if (y + extent > kPeriod)
        draw(cr, -kPeriod);
}

// A figure with random details of its own (an island, a floe, a cloud) takes its own seed, so
// that the copy drawn across the seam is the same figure.
using DrawFigure = std::function<void(cairo_t*, Rng&, double dy)>;

void wrappedFigure(cairo_t* cr, Rng& rng, double y, double extent, const DrawFigure& draw)
{
    std::uint64_t seed = rng.next();
    wrapped(cr, y, extent, [&](cairo_t* c, double dy) {
        Rng local(seed);
        draw(c, local, dy);
    });
}

// A main map: `draw` paints one period (kMapW x kPeriod) with the map's own random sequence;
// the tile is that period with its first row repeated below it.
Picture mainMap(std::uint64_t seed, const std::function<void(cairo_t*, Rng&)>& draw)
{
    Picture periodic(kMapW, kPeriod);
    Pen pen(periodic);
    Rng rng(seed);
    draw(pen, rng);
    Picture tile(kMapW, kMapH);
    Pen cr(tile);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, periodic.cairoSurface(), 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, periodic.cairoSurface(), 0, kPeriod);
    cairo_rectangle(cr, 0, kPeriod, kMapW, 1);
    cairo_fill(cr);
    return tile;
}

// Soft patches strewn over a main map (shallows, pale ice): radii from `r0` to `r0 + rSpan`,
// each `stretch` times as wide as it is high.
void wrappedPatches(cairo_t* cr, Rng& rng, int count, double r0, double rSpan, double stretch,
                    const Colour& colour)
{
    for (int i = 0; i < count; ++i) {
        double x = rng.uniform() * kMapW, y = rng.uniform() * kPeriod;
        double r = r0 + rng.uniform() * rSpan;
        wrapped(cr, y, r, [=](cairo_t* c, double dy) {
            paint::blob(c, x, y + dy, r * stretch, r, colour, 0.2);
        });
    }
}

std::vector<Pt> blobShape(Rng& rng, double cx, double cy, double rx, double ry, int n,
                          double rough)
{
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n;
        double k = 1.0 + rough * rng.signedUnit();
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    return pts;
}

void softPatches(cairo_t* cr, Rng& rng, int n, const Colour& c, double size)
{
    for (int i = 0; i < n; ++i)
        paint::blob(cr, rng.uniform() * kBackdropW, rng.uniform() * kBackdropH,
                    size * (0.5 + rng.uniform()), size * (0.4 + 0.6 * rng.uniform()), c, 0.1);
}

// The still backdrop of a level (shown at scale 2): a wash from `top` to `bottom`, the theme's
// own detail over it, then up to two sets of soft patches of light and shade.
struct Backdrop {
    struct Patches {
        int count;
        Colour colour;
        double size;
    };
    std::uint64_t seed;
    Colour top, bottom;
    void (*detail)(cairo_t*, Rng&);
    Patches patches[2];
};

Picture backdrop(const Backdrop& b)
{
    Picture pic(kBackdropW, kBackdropH);
    Pen cr(pic);
    Rng rng(b.seed);
    paint::cover(cr, paint::linear(0, 0, kBackdropW * 0.3, kBackdropH,
                                   {{0.0, b.top}, {1.0, b.bottom}}));
    if (b.detail)
        b.detail(cr, rng);
    for (const Backdrop::Patches& p : b.patches)
        softPatches(cr, rng, p.count, p.colour, p.size);
    return pic;
}

// Fills the current path with `ground` inside a pale rim of surf `width` px wide.
void surfRimmed(cairo_t* cr, double alpha, double width, const Colour& ground)
{
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    ground.use(cr);
    cairo_fill(cr);
}

// The shape moved by (dx, dy) and filled flat: the shadow a raised figure throws.
void castShadow(cairo_t* cr, const std::vector<Pt>& shape, double dx, double dy, const Colour& c)
{
    std::vector<Pt> shadow;
    for (const Pt& p : shape)
        shadow.push_back({p.x + dx, p.y + dy});
    paint::smoothClosed(cr, shadow);
    c.use(cr);
    cairo_fill(cr);
}

// A cluster of round puffs: clouds, smoke banks, cloud shadows.
void cloud(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, const Colour& c,
           int puffs = 9)
{
    for (int i = 0; i < puffs; ++i) {
        double a = rng.uniform() * 2 * M_PI, d = std::sqrt(rng.uniform());
        double x = cx + std::cos(a) * d * rx * 0.7, y = cy + std::sin(a) * d * ry * 0.6;
        double r = (0.35 + 0.3 * rng.uniform()) * std::min(rx, ry) * 1.2;
        paint::blob(cr, x + r * 0.15, y + r * 0.2, r, r, c.darker(0.25).alpha(c.a * 0.6), 0.5);
        paint::blob(cr, x, y, r, r, c, 0.55);
    }
}

void island(cairo_t* cr, Rng& rng, double cx, double cy, double r, double alpha = 1.0)
{
    auto shape = blobShape(rng, cx, cy, r, r * 0.8, 11, 0.22);
    paint::smoothClosed(cr, shape);
    surfRimmed(cr, 0.35 * alpha, r * 0.35, Colour::hex(0xd9c48c, alpha).muted(0.2));
    std::vector<Pt> inner;
    for (const Pt& p : shape)
        inner.push_back({cx + (p.x - cx) * 0.7, cy + (p.y - cy) * 0.7 - r * 0.05});
    paint::smoothClosed(cr, inner);
    Colour::hex(0x4f8f4a, alpha).muted(0.25).use(cr);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i)
        paint::blob(cr, cx + rng.signedUnit() * r * 0.4, cy + rng.signedUnit() * r * 0.3,
                    r * 0.22, r * 0.22, Colour::hex(0x3b7a3e, 0.8 * alpha), 0.5);
}

void waves(cairo_t* cr, Rng& rng, int count, double alpha)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double x = rng.uniform() * kMapW, y = rng.uniform() * kPeriod;
        double len = 14 + rng.uniform() * 26;
        double a = alpha * (0.5 + 0.5 * rng.uniform());
        wrapped(cr, y, 10, [=](cairo_t* c, double dy) {
            cairo_move_to(c, x - len, y + dy);
            cairo_curve_to(c, x - len * 0.3, y + dy - 5, x + len * 0.3, y + dy - 5, x + len,
                           y + dy);
            cairo_set_source_rgba(c, 0.9, 0.97, 1.0, a);
            cairo_set_line_width(c, 2.0);
            cairo_stroke(c);
        });
    }
}

// ---- Level 1: sea and islands ----------------------------------------------------------------

Picture seaMain()
{
    return mainMap(101, [](cairo_t* cr, Rng& rng) {
        // Light shallows and cloud shadows, then wave crests and a few islands.
        wrappedPatches(cr, rng, 14, 60, 90, 1.4, Colour::hex(0x5fd0d8, 0.16));
        waves(cr, rng, 170, 0.32);
        const Pt islands[] = {{250, 170}, {1010, 420}, {560, 640}, {1180, 60}};
        for (const Pt& p : islands) {
            double r = 34 + rng.uniform() * 22;
            wrappedFigure(cr, rng, p.y, r * 1.6, [=](cairo_t* c, Rng& local, double dy) {
                island(c, local, p.x, p.y + dy, r);
            });
        }
    });
}

Picture seaLow()
{
    Picture pic(640, 320);
    Pen cr(pic);
    Rng rng(103);
    // A wide sandbank seen through deep water.
    auto shape = blobShape(rng, 320, 160, 290, 130, 16, 0.18);
    paint::smoothClosed(cr, shape);
    cairo_set_source_rgba(cr, 0.35, 0.75, 0.78, 0.35);
    cairo_fill(cr);
    auto inner = blobShape(rng, 330, 165, 200, 80, 14, 0.2);
    paint::smoothClosed(cr, inner);
    cairo_set_source_rgba(cr, 0.75, 0.78, 0.6, 0.25);
    cairo_fill(cr);
    return pic;
}

Picture seaMiddle(int k)
{
    Rng rng(110 + k);
    switch (k) {
    case 1: { // coral atoll with its lagoon
        Picture pic(150, 120);
        Pen cr(pic);
        auto ring = blobShape(rng, 75, 60, 62, 48, 12, 0.12);
        paint::smoothClosed(cr, ring);
        surfRimmed(cr, 0.25, 10, Colour::hex(0xc9b98c).muted(0.35).darker(0.1));
        paint::ellipse(cr, 76, 60, 40, 28);
        Colour::hex(0x3fa6b0).muted(0.35).use(cr);
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            double a = i * 1.05;
            paint::blob(cr, 75 + std::cos(a) * 50, 60 + std::sin(a) * 38, 9, 9,
                        Colour::hex(0x3b6e3e, 0.85), 0.5);
        }
        return pic;
    }
    case 2: { // a sunken ship seen through the water
        Picture pic(150, 80);
        Pen cr(pic);
        cairo_translate(cr, 75, 40);
        cairo_rotate(cr, 0.35);
        paint::polygon(cr, {{-60, 0}, {-44, -12}, {50, -12}, {64, 0}, {50, 12}, {-44, 12}});
        cairo_set_source_rgba(cr, 0.05, 0.2, 0.28, 0.55);
        cairo_fill(cr);
        for (double x : {-28.0, 0.0, 26.0}) {
            paint::roundedRect(cr, x - 8, -7, 16, 14, 3);
            cairo_set_source_rgba(cr, 0.1, 0.3, 0.36, 0.55);
            cairo_fill(cr);
        }
        return pic;
    }
    case 3: { // rocks and foam
        Picture pic(120, 100);
        Pen cr(pic);
        for (int i = 0; i < 5; ++i) {
            double x = 30 + rng.uniform() * 60, y = 25 + rng.uniform() * 50, r = 8 + rng.uniform() * 12;
            auto rock = blobShape(rng, x, y, r, r * 0.8, 8, 0.25);
            paint::smoothClosed(cr, rock);
            surfRimmed(cr, 0.4, 5, Colour::hex(0x6c6a66));
        }
        return pic;
    }
    default: { // a fishing boat with its wake
        Picture pic(70, 140);
        Pen cr(pic);
        cairo_move_to(cr, 35, 40);
        cairo_line_to(cr, 8, 136);
        cairo_move_to(cr, 35, 40);
        cairo_line_to(cr, 62, 136);
        cairo_set_source_rgba(cr, 0.9, 0.97, 1.0, 0.35);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        paint::mirrored(cr, 35, {{0, 6}, {9, 18}, {10, 44}, {7, 52}});
        paint::shaded(cr, Colour::hex(0xc9b89a).muted(0.2), 1.5);
        paint::roundedRect(cr, 29, 22, 12, 14, 2);
        Colour::hex(0x8a5a3a).muted(0.2).use(cr);
        cairo_fill(cr);
        return pic;
    }
    }
}

// ---- Level 2: arctic ice (its middle pieces turn and scale in the battle) --------------------

void floe(cairo_t* cr, Rng& rng, double cx, double cy, double r, double alpha = 1.0)
{
    std::vector<Pt> pts;
    int n = 7 + rng.below(4);
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n + rng.signedUnit() * 0.25;
        double k = 0.75 + 0.35 * rng.uniform();
        pts.push_back({cx + std::cos(a) * r * k, cy + std::sin(a) * r * k * 0.85});
    }
    paint::polygon(cr, pts);
    cairo_set_source_rgba(cr, 0.05, 0.12, 0.2, 0.35 * alpha);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    paint::fill(cr, paint::linear(cx - r, cy - r, cx + r, cy + r,
                                  {{0.0, Colour::hex(0xeef7ff, alpha)},
                                   {1.0, Colour::hex(0xb9d3e6, alpha)}}));
    cairo_set_source_rgba(cr, 0.55, 0.7, 0.82, 0.7 * alpha);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.1);
    cairo_line_to(cr, cx, cy + r * 0.15);
    cairo_line_to(cr, cx + r * 0.35, cy - r * 0.3);
    cairo_stroke(cr);
}

Picture iceMain()
{
    return mainMap(201, [](cairo_t* cr, Rng& rng) {
        wrappedPatches(cr, rng, 20, 50, 70, 1.3, Colour::hex(0xcfe6f5, 0.12));
        for (int i = 0; i < 26; ++i) {
            double x = rng.uniform() * kMapW, y = rng.uniform() * kPeriod;
            double r = i < 6 ? 40 + rng.uniform() * 30 : 8 + rng.uniform() * 16;
            wrappedFigure(cr, rng, y, r * 1.3, [=](cairo_t* c, Rng& local, double dy) {
                floe(c, local, x, y + dy, r, 0.9);
            });
        }
        waves(cr, rng, 60, 0.18);
    });
}

Picture iceLow()
{
    Picture pic(640, 300);
    Pen cr(pic);
    Rng rng(203);
    // The edge of a great ice shelf.
    std::vector<Pt> edge = {{0, 0}, {640, 0}, {640, 60}};
    for (int i = 12; i >= 0; --i)
        edge.push_back({i * 640.0 / 12, 120 + 60 * std::sin(i * 0.9) + 30 * rng.uniform()});
    paint::polygon(cr, edge);
    cairo_set_source_rgba(cr, 0.85, 0.93, 1.0, 0.55);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i)
        paint::blob(cr, rng.uniform() * 640, 60 + rng.uniform() * 60, 50, 18,
                    Colour::hex(0xffffff, 0.25), 0.2);
    return pic;
}

Picture iceMiddle(int k)
{
    Rng rng(210 + k);
    Picture pic(k == 2 ? 150 : 110, k == 2 ? 130 : 100);
    Pen cr(pic);
    const double cx = pic.width() / 2.0, cy = pic.height() / 2.0;
    if (k == 2) { // an iceberg with its shadowed face
        auto shape = blobShape(rng, cx, cy, 62, 52, 9, 0.2);
        paint::polygon(cr, shape);
        paint::shaded(cr, Colour::hex(0xdcecf8), 2.0, 0.4, 0.35);
        paint::polygon(cr, {{cx - 10, cy - 40}, {cx + 30, cy - 10}, {cx + 6, cy + 30},
                            {cx - 30, cy + 4}});
        cairo_set_source_rgba(cr, 0.6, 0.78, 0.9, 0.6);
        cairo_fill(cr);
    } else if (k == 4) { // a cluster of broken ice
        for (int i = 0; i < 6; ++i)
            floe(cr, rng, 20 + rng.uniform() * 70, 20 + rng.uniform() * 60, 10 + rng.uniform() * 8);
    } else {
        floe(cr, rng, cx, cy, 44);
        floe(cr, rng, cx + 30, cy + 28, 12);
    }
    return pic;
}

// ---- Level 3: desert canyon ------------------------------------------------------------------

Picture canyonMain()
{
    return mainMap(301, [](cairo_t* cr, Rng& rng) {
        // Canyon walls along both sides: a wavering rim, a shadowed face, cracks.
        for (int side = 0; side < 2; ++side) {
            const int steps = 24;
            std::vector<double> rim(steps + 1);
            for (int i = 0; i < steps; ++i)
                rim[std::size_t(i)] = 150 + 70 * std::sin(i * 2 * M_PI * 2 / steps + side * 1.7) +
                                      30 * rng.signedUnit();
            rim[steps] = rim[0];
            auto x = [&](double w) { return side == 0 ? w : kMapW - w; };
            for (double dy : {0.0, double(kPeriod), -double(kPeriod)}) {
                cairo_new_path(cr);
                cairo_move_to(cr, x(0), -40 + dy);
                for (int i = 0; i <= steps; ++i)
                    cairo_line_to(cr, x(rim[std::size_t(i)]), i * double(kPeriod) / steps + dy);
                cairo_line_to(cr, x(0), kPeriod + 40 + dy);
                cairo_close_path(cr);
                cairo_set_source_rgba(cr, 0.2, 0.1, 0.06, 0.35);
                cairo_set_line_width(cr, 16);
                cairo_stroke_preserve(cr);
                Colour::hex(side == 0 ? 0xa86a3c : 0x96603a).muted(0.25).use(cr);
                cairo_fill(cr);
                // Terraces of the wall.
                for (int i = 0; i <= steps; ++i) {
                    double y = i * double(kPeriod) / steps + dy;
                    double w = rim[std::size_t(i)];
                    paint::blob(cr, x(w * 0.55), y, w * 0.35, 18, Colour::hex(0xc88a52, 0.35), 0.3);
                }
            }
        }
        // Stones and tyre tracks on the canyon floor.
        for (int i = 0; i < 40; ++i) {
            double x = 260 + rng.uniform() * 760, y = rng.uniform() * kPeriod;
            double r = 3 + rng.uniform() * 6;
            wrapped(cr, y, r + 4, [=](cairo_t* c, double dy) {
                paint::blob(c, x + 2, y + dy + 3, r * 1.3, r, Colour::hex(0x5a3a22, 0.35), 0.5);
                paint::ellipse(c, x, y + dy, r, r * 0.8);
                Colour::hex(0x9a7a5a).muted(0.2).use(c);
                cairo_fill(c);
            });
        }
    });
}

Picture canyonLow()
{
    Picture pic(400, 300);
    Pen cr(pic);
    Rng rng(303);
    // A flat-topped mesa far below, with its long shadow.
    auto top = blobShape(rng, 200, 140, 150, 100, 12, 0.15);
    castShadow(cr, top, 30, 26, {0.35, 0.2, 0.1, 0.3});
    paint::smoothClosed(cr, top);
    cairo_set_source_rgba(cr, 0.78, 0.5, 0.3, 0.55);
    cairo_fill(cr);
    return pic;
}

Picture canyonMiddle(int k)
{
    Rng rng(310 + k);
    Picture pic(120, 110);
    Pen cr(pic);
    if (k == 3) { // a burnt-out tank
        cairo_translate(cr, 60, 55);
        cairo_rotate(cr, -0.5);
        paint::roundedRect(cr, -30, -20, 60, 40, 6);
        paint::shaded(cr, Colour::hex(0x5a5448).muted(0.3), 1.5, 0.2);
        paint::ellipse(cr, 0, 0, 12, 12);
        Colour::hex(0x3a362e).use(cr);
        cairo_fill(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 40, 6);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        return pic;
    }
    // Rock pillars, a dune or a boulder field.
    int n = k == 4 ? 5 : 1;
    for (int i = 0; i < n; ++i) {
        double x = n == 1 ? 60 : 25 + rng.uniform() * 70, y = n == 1 ? 55 : 25 + rng.uniform() * 60;
        double r = n == 1 ? 38 : 10 + rng.uniform() * 8;
        auto shape = blobShape(rng, x, y, r, r * 0.85, 9, 0.2);
        castShadow(cr, shape, r * 0.4, r * 0.4, {0.3, 0.16, 0.08, 0.4});
        paint::smoothClosed(cr, shape);
        paint::shaded(cr, Colour::hex(k == 2 ? 0xd8a86a : 0xb0764a).muted(0.25), 1.5, 0.35, 0.3);
    }
    return pic;
}

// ---- Level 4: a city at night ----------------------------------------------------------------

Picture cityMain()
{
    return mainMap(401, [](cairo_t* cr, Rng& rng) {
        // Two avenues along the flight and cross streets, lit by lamps and car lights.
        for (double x : {330.0, 950.0}) {
            cairo_rectangle(cr, x - 22, 0, 44, kPeriod);
            cairo_set_source_rgba(cr, 0.05, 0.06, 0.1, 0.55);
            cairo_fill(cr);
            for (int y = 0; y < kPeriod; y += 40) {
                paint::glow(cr, x - 26, y + 10, 10, Colour::hex(0xffb04a, 0.55));
                paint::glow(cr, x + 26, y + 30, 10, Colour::hex(0xffb04a, 0.55));
            }
        }
        // Cross streets at even spacing so they meet the tile's top and bottom alike.
        for (int i = 0; i < 4; ++i) {
            double y = i * kPeriod / 4.0 + 60;
            cairo_rectangle(cr, 0, y - 14, kMapW, 28);
            cairo_set_source_rgba(cr, 0.05, 0.06, 0.1, 0.5);
            cairo_fill(cr);
        }
        for (int i = 0; i < 60; ++i) {
            double x = (i % 2 ? 320.0 : 940.0) + rng.signedUnit() * 8, y = rng.uniform() * kPeriod;
            bool red = rng.uniform() < 0.5;
            wrapped(cr, y, 8, [=](cairo_t* c, double dy) {
                paint::glow(c, x, y + dy, 5,
                            red ? Colour::hex(0xff4a4a, 0.8) : Colour::hex(0xfff2c0, 0.8));
            });
        }
        // Scattered lit windows of low buildings.
        for (int i = 0; i < 260; ++i) {
            double x = rng.uniform() * kMapW, y = rng.uniform() * kPeriod;
            double a = 0.25 + 0.35 * rng.uniform();
            wrapped(cr, y, 3, [=](cairo_t* c, double dy) {
                cairo_rectangle(c, x, y + dy, 3, 2);
                cairo_set_source_rgba(c, 1.0, 0.85, 0.5, a);
                cairo_fill(c);
            });
        }
    });
}

// The city's backdrop: blocks of dark buildings in a grid.
void cityBlocks(cairo_t* cr, Rng& rng)
{
    for (int gy = 0; gy < 9; ++gy)
        for (int gx = 0; gx < 16; ++gx) {
            double x = gx * 40 + 4, y = gy * 40 + 4;
            cairo_rectangle(cr, x, y, 32 + rng.signedUnit() * 3, 32 + rng.signedUnit() * 3);
            cairo_set_source_rgba(cr, 0.16, 0.18, 0.3, 0.7);
            cairo_fill(cr);
        }
}

Picture cityLow()
{
    Picture pic(640, 300);
    Pen cr(pic);
    Rng rng(403);
    // The glow of a distant district.
    paint::blob(cr, 320, 150, 300, 130, Colour::hex(0xffa040, 0.16), 0.2);
    for (int i = 0; i < 140; ++i) {
        double a = rng.uniform() * 2 * M_PI, d = std::sqrt(rng.uniform());
        paint::glow(cr, 320 + std::cos(a) * d * 280, 150 + std::sin(a) * d * 120, 3,
                    Colour::hex(0xffd080, 0.5));
    }
    return pic;
}

Picture cityMiddle(int k)
{
    Rng rng(410 + k);
    Picture pic(110, 110);
    Pen cr(pic);
    if (k == 2) { // a stadium
        paint::ellipse(cr, 55, 55, 48, 38);
        paint::shaded(cr, Colour::hex(0x3a3f5a), 1.5, 0.25);
        paint::ellipse(cr, 55, 55, 30, 22);
        Colour::hex(0x2f6a3a).muted(0.3).use(cr);
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i)
            paint::glow(cr, 55 + (i % 2 ? 44 : -44), 55 + (i < 2 ? 30 : -30), 8,
                        Colour::hex(0xffffff, 0.7));
        return pic;
    }
    // Tower roofs: a helipad, roof gear, window rims.
    double w = k == 3 ? 60 : 80, h = k == 3 ? 90 : 70;
    paint::roundedRect(cr, 55 - w / 2 + 8, 55 - h / 2 + 8, w, h, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    paint::roundedRect(cr, 55 - w / 2, 55 - h / 2, w, h, 4);
    paint::shaded(cr, Colour::hex(0x444a68), 1.5, 0.25);
    paint::roundedRect(cr, 55 - w / 2 + 3, 55 - h / 2 + 3, w - 6, h - 6, 3);
    cairo_set_source_rgba(cr, 1.0, 0.8, 0.45, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (k == 1) {
        cairo_arc(cr, 55, 55, 20, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.9, 0.9, 0.95, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 47, 45);
        cairo_line_to(cr, 47, 65);
        cairo_move_to(cr, 63, 45);
        cairo_line_to(cr, 63, 65);
        cairo_move_to(cr, 47, 55);
        cairo_line_to(cr, 63, 55);
        cairo_stroke(cr);
    } else {
        for (int i = 0; i < 3; ++i) {
            paint::roundedRect(cr, 40 + rng.uniform() * 25, 35 + rng.uniform() * 30, 12, 10, 2);
            Colour::hex(0x2c3048).use(cr);
            cairo_fill(cr);
        }
    }
    paint::glow(cr, 55 + w / 2 - 6, 55 - h / 2 + 6, 6, Colour::hex(0xff4040, 0.9));
    return pic;
}

// ---- Level 5: high above the clouds ----------------------------------------------------------

Picture skyMain()
{
    return mainMap(501, [](cairo_t* cr, Rng& rng) {
        // Wisps of the nearest cloud layer racing past.
        for (int i = 0; i < 26; ++i) {
            double x = rng.uniform() * kMapW, y = rng.uniform() * kPeriod;
            double rx = 60 + rng.uniform() * 120, ry = 20 + rng.uniform() * 30;
            wrappedFigure(cr, rng, y, ry * 2, [=](cairo_t* c, Rng& local, double dy) {
                cloud(c, local, x, y + dy, rx, ry, Colour::hex(0xffffff, 0.32), 6);
            });
        }
    });
}

// The sky's backdrop: far below, faint fields through the haze.
void farFields(cairo_t* cr, Rng& rng)
{
    for (int i = 0; i < 24; ++i) {
        double x = rng.uniform() * 640, y = rng.uniform() * 360;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.signedUnit() * 0.4);
        cairo_rectangle(cr, -30, -20, 40 + rng.uniform() * 30, 30 + rng.uniform() * 20);
        Colour c = rng.uniform() < 0.5 ? Colour::hex(0x7a9a6a) : Colour::hex(0x9a9070);
        c.alpha(0.18).use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

Picture skyLow()
{
    Picture pic(640, 300);
    Pen cr(pic);
    Rng rng(503);
    // A far bank of cloud.
    cloud(cr, rng, 320, 150, 290, 110, Colour::hex(0xf4f8ff, 0.45), 16);
    return pic;
}

Picture skyMiddle(int k)
{
    Rng rng(510 + k);
    Picture pic(k % 2 ? 170 : 130, k % 2 ? 110 : 90);
    Pen cr(pic);
    cloud(cr, rng, pic.width() / 2.0, pic.height() / 2.0, pic.width() * 0.42,
          pic.height() * 0.4, Colour::hex(0xffffff, 0.85), 10);
    return pic;
}

struct Theme {
    Picture (*main)();
    Backdrop backdrop;
    Picture (*low)();
    Picture (*middle)(int);
};

const Theme kThemes[5] = {
    {seaMain,
     {102, Colour::hex(0x12557e), Colour::hex(0x0c3a5e), nullptr,
      {{16, Colour::hex(0x2a7fa8, 0.22), 70}, {10, Colour::hex(0x08304f, 0.25), 60}}},
     seaLow, seaMiddle},
    {iceMain,
     {202, Colour::hex(0x24506b), Colour::hex(0x163349), nullptr,
      {{14, Colour::hex(0x3b7393, 0.25), 70}}},
     iceLow, iceMiddle},
    // The canyon floor lies in the walls' shade and the sky is the deep blue of high altitude:
    // mid-dark grounds, so the pale cores of enemy fire stand out in every level.
    {canyonMain,
     {302, Colour::hex(0x6a4630), Colour::hex(0x56381f), nullptr,
      {{18, Colour::hex(0x8a6440, 0.3), 60}, {10, Colour::hex(0x3e2616, 0.25), 50}}},
     canyonLow, canyonMiddle},
    {cityMain,
     {402, Colour::hex(0x1c2140), Colour::hex(0x12152c), cityBlocks,
      {{10, Colour::hex(0x5a4a8a, 0.18), 70}}},
     cityLow, cityMiddle},
    {skyMain,
     {502, Colour::hex(0x294a80), Colour::hex(0x1c376a), farFields,
      {{12, Colour::hex(0x9fb6d6, 0.2), 80}}},
     skyLow, skyMiddle},
};

} // namespace

Picture mapLayer(int map, int layer)
{
    const Theme& t = kThemes[map - 1];
    if (layer == 0)
        return t.main();
    if (layer == 1)
        return backdrop(t.backdrop);
    if (layer == 2)
        return t.low();
    return t.middle(layer - 2);
}

void writeLevelAssets(AssetWriter& out)
{
    char name[64];
    for (int m = 1; m <= 5; ++m) {
        const Theme& t = kThemes[m - 1];
        std::snprintf(name, sizeof name, "level/Level%02d", m);
        AtlasBuilder atlas(name);
        std::snprintf(name, sizeof name, "LevelMap%02d.png", m);
        atlas.add(name, t.main(), false);
        std::snprintf(name, sizeof name, "LevelMapStop%02d.png", m);
        atlas.add(name, backdrop(t.backdrop), false);
        std::snprintf(name, sizeof name, "LevelMapLow%02d.png", m);
        atlas.add(name, t.low());
        for (int k = 1; k <= 4; ++k) {
            std::snprintf(name, sizeof name, "LevelMiddle%02d_%02d.png", m, k);
            atlas.add(name, t.middle(k));
        }
        atlas.write(out);
    }
}

} // namespace assetgen
