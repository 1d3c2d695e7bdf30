/*
 * Draws four planes as vector art and turns them into battle frames and hangar pictures. Each
 * plane is painted from back to front in a 136 x 129 box, flames first and canopy last, with half
 * outlines mirrored about the centre line. drawPlane() picks the plane and guards the context's
 * state; planeFrame() calls it at natural size and hangarPicture() enlarges it over a stand.
 * writePlayerAssets() packs the frames into an atlas and writes the hangar pictures one by one.
 */
#include "tools/assetgen/PlaneArt.h"

#include "tools/assetgen/Paint.h"

#include <cmath>

namespace assetgen {
namespace {

using paint::mirrored;

constexpr double kCx = 68.0;

void canopy(cairo_t* cr, double cy, double rx, double ry)
{
    paint::ellipse(cr, kCx, cy, rx, ry);
    paint::flat(cr,
                paint::linear(kCx - rx, cy - ry, kCx + rx, cy + ry,
                              {{0.0, Colour::hex(0xb8f4ff)},
                               {0.35, Colour::hex(0x2aa7d6)},
                               {1.0, Colour::hex(0x0b3a63)}}),
                1.5);
    // Reflection up and to the left of the centre: for cy 36, rx 5 and ry 12 it sits at (66.25,
    // 31.2) with radii 1.5 and 3.6.
    paint::ellipse(cr, kCx - rx * 0.35, cy - ry * 0.4, rx * 0.3, ry * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

void flame(cairo_t* cr, double x, double y, double r, const Colour& c)
{
    // A coloured plume with a smaller white core nearer the nozzle. For y 104 and r 6 the plume
    // spans 99.2 to 116.0 and the core 101.6 to 110.0, so parts painted afterwards can hide the
    // upper ends.
    paint::blob(cr, x, y + r * 0.6, r * 0.7, r * 1.4, c.alpha(0.8), 0.2);
    paint::blob(cr, x, y + r * 0.3, r * 0.35, r * 0.7, Colour::hex(0xffffff, 0.95), 0.3);
}

void stripe(cairo_t* cr, const std::vector<Pt>& half, const Colour& c)
{
    // Half and mirror form one closed polygon, so a half that starts and ends at x = 0, like the
    // delta's chevron, gives a single band across the plane. No outline is drawn.
    mirrored(cr, kCx, half);
    c.use(cr);
    cairo_fill(cr);
}

// Blue interceptor: slim body, swept wings, canards and twin fins.
void interceptor(cairo_t* cr, bool withFlame)
{
    const Colour body = Colour::hex(0x2f7fe3), dark = Colour::hex(0x1d4f9c);
    if (withFlame) {
        flame(cr, kCx - 6, 121, 6, Colour::hex(0x5fe3ff));
        flame(cr, kCx + 6, 121, 6, Colour::hex(0x5fe3ff));
    }
    mirrored(cr, kCx, {{10, 100}, {31, 115}, {32, 123}, {10, 120}});
    paint::shaded(cr, dark);
    mirrored(cr, kCx, {{8, 50}, {56, 84}, {62, 94}, {58, 97}, {38, 94}, {8, 86}});
    paint::shaded(cr, body);
    stripe(cr, {{44, 80}, {56, 85}, {60, 92}, {48, 91}}, Colour::hex(0xf4f8ff));
    mirrored(cr, kCx, {{6, 30}, {22, 41}, {22, 46}, {6, 44}});
    paint::shaded(cr, dark);
    mirrored(cr, kCx, {{0, 3}, {5, 14}, {9, 34}, {11, 60}, {12, 98}, {10, 119}, {6, 125}});
    paint::shaded(cr, body, 2.0, 0.45);
    // White nose cap, kept within the hull: at y 10 the hull reaches about 3.2 to each side and
    // the cap 3.
    mirrored(cr, kCx, {{0, 3}, {3, 10}, {4, 16}, {0, 16}});
    Colour::hex(0xf4f8ff).use(cr);
    cairo_fill(cr);
    // Engine nozzles.
    for (double dx : {-6.0, 6.0}) {
        // dx is the nozzle's centre, in line with the flames at kCx - 6 and kCx + 6; the 4 is half
        // its width.
        paint::roundedRect(cr, kCx + dx - 4, 116, 8, 8, 2);
        paint::flat(cr, Colour::hex(0x3a4256), 1.5);
    }
    canopy(cr, 36, 5, 12);
}

// Green heavy fighter: broad straight wings carrying two engine pods.
void heavyFighter(cairo_t* cr, bool withFlame)
{
    const Colour body = Colour::hex(0x47a44f), dark = Colour::hex(0x2d6e35),
                 camo = Colour::hex(0x357d3c);
    if (withFlame) {
        flame(cr, kCx - 32, 104, 6, Colour::hex(0xffb347));
        flame(cr, kCx + 32, 104, 6, Colour::hex(0xffb347));
    }
    mirrored(cr, kCx, {{8, 98}, {36, 106}, {37, 117}, {8, 116}});
    paint::shaded(cr, dark);
    mirrored(cr, kCx, {{10, 46}, {60, 54}, {65, 58}, {65, 70}, {60, 73}, {10, 78}});
    paint::shaded(cr, body);
    // Camouflage patches inside the wings.
    for (double side : {-1.0, 1.0}) {
        paint::ellipse(cr, kCx + side * 48, 62, 8, 5);
        camo.use(cr);
        cairo_fill(cr);
        // Filling keeps the source, so the second patch reuses the colour set for the first.
        paint::ellipse(cr, kCx + side * 20, 68, 6, 4);
        cairo_fill(cr);
    }
    stripe(cr, {{56, 54}, {62, 56}, {62, 72}, {56, 73}}, Colour::hex(0xffd23f));
    // Engine pods.
    for (double side : {-1.0, 1.0}) {
        // Radius 7 is half the width of 14, which rounds the pod's ends fully; its centre lies 32
        // from the axis, as the flames do.
        paint::roundedRect(cr, kCx + side * 32 - 7, 34, 14, 66, 7);
        paint::shaded(cr, body.darker(0.05), 2.0, 0.45);
        paint::ellipse(cr, kCx + side * 32, 38, 5, 3);
        Colour::hex(0x232a36).use(cr);
        cairo_fill(cr);
        paint::roundedRect(cr, kCx + side * 32 - 5, 96, 10, 6, 2);
        paint::flat(cr, Colour::hex(0x3a4256), 1.5);
    }
    mirrored(cr, kCx, {{0, 5}, {7, 13}, {13, 34}, {15, 70}, {13, 104}, {8, 120}, {0, 122}});
    paint::shaded(cr, body, 2.0, 0.45);
    mirrored(cr, kCx, {{0, 5}, {5, 10}, {7, 14}, {0, 14}});
    Colour::hex(0xffd23f).use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, kCx, 56);
    cairo_line_to(cr, kCx, 116);
    cairo_set_line_width(cr, 2.0);
    dark.use(cr);
    cairo_stroke(cr);
    canopy(cr, 32, 6, 12);
}

// Red delta: one large triangle with a white chevron.
void delta(cairo_t* cr, bool withFlame)
{
    const Colour body = Colour::hex(0xe23b3f), dark = Colour::hex(0x9c2027);
    if (withFlame)
        flame(cr, kCx, 122, 8, Colour::hex(0xffa23a));
    mirrored(cr, kCx, {{0, 6}, {6, 22}, {14, 52}, {62, 110}, {62, 117}, {16, 114}, {10, 121}});
    paint::shaded(cr, body);
    stripe(cr, {{0, 64}, {16, 74}, {44, 100}, {40, 104}, {14, 82}, {0, 74}},
           Colour::hex(0xf6f6f6));
    stripe(cr, {{56, 106}, {62, 111}, {62, 117}, {54, 116}}, Colour::hex(0x2a2f3f));
    // The spine covers 9 on each side of the axis, which leaves the chevron visible as two arms.
    mirrored(cr, kCx, {{0, 4}, {6, 20}, {9, 50}, {9, 108}, {6, 123}});
    paint::shaded(cr, dark.mix(body, 0.5), 1.5, 0.5);
    // Fin seen from above.
    cairo_move_to(cr, kCx, 88);
    cairo_line_to(cr, kCx, 121);
    cairo_set_line_width(cr, 3.0);
    Colour::hex(0x2a2f3f).use(cr);
    cairo_stroke(cr);
    paint::roundedRect(cr, kCx - 6, 116, 12, 8, 3);
    paint::flat(cr, Colour::hex(0x3a4256), 1.5);
    canopy(cr, 42, 5, 13);
}

// Gold flying wing: a chevron with a saw-tooth trailing edge and no tail.
void flyingWing(cairo_t* cr, bool withFlame)
{
    const Colour body = Colour::hex(0xf3b423), bronze = Colour::hex(0xb5741d);
    if (withFlame) {
        flame(cr, kCx - 13, 106, 6, Colour::hex(0x6ef2ff));
        flame(cr, kCx + 13, 106, 6, Colour::hex(0x6ef2ff));
    }
    mirrored(cr, kCx, {{0, 26}, {18, 40}, {63, 86}, {64, 95}, {46, 92}, {32, 102}, {20, 94},
                       {0, 108}});
    paint::shaded(cr, body, 2.0, 0.4);
    // Panel lines and bronze leading edge.
    stripe(cr, {{0, 26}, {18, 40}, {63, 86}, {62, 90}, {16, 46}, {0, 34}}, bronze.alpha(0.8));
    // The four segments are gathered in one path and drawn by the single stroke after the loop, so
    // width and colour are set once.
    cairo_set_line_width(cr, 1.2);
    bronze.use(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, kCx + side * 24, 54);
        cairo_line_to(cr, kCx + side * 36, 90);
        cairo_move_to(cr, kCx + side * 44, 70);
        cairo_line_to(cr, kCx + side * 50, 88);
    }
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
        paint::roundedRect(cr, kCx + side * 13 - 5, 92, 10, 10, 3);
        paint::flat(cr, Colour::hex(0x3a4256), 1.5);
        paint::glow(cr, kCx + side * 62, 90, 5, Colour::hex(0x6ef2ff));
    }
    // The centre body goes over the wing and the inner edges of the nozzles: at y 92 it reaches 9
    // out, while they begin at 8.
    mirrored(cr, kCx, {{0, 34}, {9, 46}, {12, 70}, {9, 92}, {0, 96}});
    paint::shaded(cr, body.lighter(0.1), 1.5, 0.5);
    canopy(cr, 54, 6, 11);
}

} // namespace

void drawPlane(cairo_t* cr, int planeNo, bool withFlame)
{
    // Keeps the line join, colours and widths set by the planes from reaching the caller.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (planeNo) {
    case 1:
        interceptor(cr, withFlame);
        break;
    case 2:
        heavyFighter(cr, withFlame);
        break;
    case 3:
        delta(cr, withFlame);
        break;
    // Plane 4, and whatever number has no case of its own.
    default:
        flyingWing(cr, withFlame);
        break;
    }
    cairo_restore(cr);
}

Picture planeFrame(int planeNo)
{
    Picture pic(136, 129);
    Pen cr(pic);
    drawPlane(cr, planeNo);
    return pic;
}

Picture hangarPicture(int planeNo)
{
    // One page of the hangar's plane view: 440 x 400, the size the select layout gives it.
    const int w = 440, h = 400;
    Picture pic(w, h);
    Pen cr(pic);
    const double cx = w / 2.0, standY = 334, planeY = 170;
    // Back light behind the plane.
    paint::blob(cr, cx, planeY, 200, 160, Colour::hex(0x4fc3ff, 0.35), 0.1);
    // The stand: a round lit platform seen from slightly above.
    paint::ellipse(cr, cx, standY + 14, 160, 36);
    paint::shaded(cr, Colour::hex(0x2c3446), 2.0, 0.2, 0.3);
    // The top lies 14 px higher than the disc just drawn, whose uncovered lower edge shows as the
    // stand's thickness.
    paint::ellipse(cr, cx, standY, 160, 36);
    paint::shaded(cr, Colour::hex(0x56627c), 2.0, 0.3, 0.4);
    paint::ellipse(cr, cx, standY, 126, 26);
    cairo_set_line_width(cr, 3);
    Colour::hex(0x6fe7ff, 0.9).use(cr);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // Twelve lamps, 30 degrees apart, between the inner ring and the rim: i = 0 lands at (363,
        // 338), i = 3 at (220, 368).
        double a = M_PI * 2 * i / 12.0;
        paint::glow(cr, cx + std::cos(a) * 143, standY + 4 + std::sin(a) * 30, 6,
                    Colour::hex(0x9ff3ff));
    }
    // Shadow of the plane on the stand.
    paint::blob(cr, cx + 8, standY + 2, 104, 20, Colour::hex(0x000000, 0.45), 0.3);
    // The plane itself, a little foreshortened as seen from the front.
    cairo_save(cr);
    // Read from the last call back: the box's middle (68, 64.5) moves to the origin, the box is
    // enlarged, then its middle lands on (cx, planeY). It becomes 326.4 x 283.8 and spans y 28.1
    // to 311.9, so its lower end overlaps the stand, whose top edge is at 298.
    cairo_translate(cr, cx, planeY);
    cairo_scale(cr, 2.4, 2.2);
    cairo_translate(cr, -68, -64.5);
    drawPlane(cr, planeNo);
    cairo_restore(cr);
    return pic;
}

} // namespace assetgen

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Assets.h"

#include <string>

namespace assetgen {

void writePlayerAssets(AssetWriter& out)
{
    AtlasBuilder atlas("player/Player");
    // Atlas frames carry two-digit names, Player01.png to Player04.png, while the hangar files
    // below use one digit, plane_1.png to plane_4.png; the previews look both up by those names.
    for (int n = 1; n <= 4; ++n)
        atlas.add("Player0" + std::to_string(n) + ".png", planeFrame(n));
    atlas.write(out);
    for (int n = 1; n <= 4; ++n)
        out.png("UI/SelectUI/plane_" + std::to_string(n) + ".png", hangarPicture(n));
}

} // namespace assetgen
