// Air enemies: ten kinds in one hostile livery (gunmetal violet with crimson markings and an
// amber canopy), drawn nose down inside 84 x 67. Kinds 0-5 are light fighters, 6-9 bombers.

#include "tools/assetgen/Art.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Paint.h"

#include <cstdio>

namespace assetgen {
namespace {

using paint::mirrored;

// Mirror axis, half the 84 px width. Half outlines give x as a distance from it, so 41, the
// largest used below, reaches 83 on one side and 1 on the other.
constexpr double kCx = 42.0;
const Colour kHull = Colour::hex(0x6a6585);
const Colour kHullDark = Colour::hex(0x474261);
const Colour kMark = Colour::hex(0xd3263a);

void canopy(cairo_t* cr, double cy, double rx, double ry)
{
    paint::ellipse(cr, kCx, cy, rx, ry);
    paint::outlinePreserve(cr, 1.2);
    Colour::hex(0xffb13b).use(cr);
    cairo_fill(cr);
    // The highlight sits toward the nose, which is up at this stage: for cy 22 and ry 7 its centre
    // is at 19.9.
    paint::ellipse(cr, kCx, cy - ry * 0.3, rx * 0.45, ry * 0.45);
    Colour::hex(0xfff0b8).use(cr);
    cairo_fill(cr);
}

// Flat and without an outline, so it has to follow the shaded surface it sits on. Where a mark
// covers a wing tip, its outer points repeat the wing's, as {36, 46} and {36, 52} do in kind 0,
// and must move with them.
void marks(cairo_t* cr, const std::vector<Pt>& half)
{
    mirrored(cr, kCx, half);
    kMark.use(cr);
    cairo_fill(cr);
}

// Called first in each kind, so that the hull painted later covers the front of the glow and the
// exhaust shows behind it.
void engineGlow(cairo_t* cr, double x, double y, double r)
{
    paint::glow(cr, x, y, r, Colour::hex(0xff6a3d, 0.9));
}

// The shapes are drawn nose up; the caller mirrors them vertically.
void drawKind(cairo_t* cr, int kind)
{
    // Later shapes cover earlier ones, so the order of calls is part of the drawing. In kind 0 the
    // wing root at 4 lies under a fuselage about 5 to 6 wide on each side, which hides the joint;
    // painting the wing last would show it.
    switch (kind) {
    case 0: // swept-wing dart
        engineGlow(cr, kCx, 62, 6);
        mirrored(cr, kCx, {{4, 22}, {36, 46}, {36, 52}, {4, 46}});
        paint::shaded(cr, kHull);
        marks(cr, {{28, 42}, {36, 46}, {36, 52}, {28, 50}});
        mirrored(cr, kCx, {{4, 50}, {16, 60}, {16, 64}, {4, 62}});
        paint::shaded(cr, kHullDark);
        mirrored(cr, kCx, {{0, 3}, {5, 16}, {6, 50}, {4, 62}});
        paint::shaded(cr, kHull, 2.0, 0.45);
        canopy(cr, 22, 3.5, 7);
        break;
    case 1: // forward-swept wings
        engineGlow(cr, kCx, 62, 6);
        mirrored(cr, kCx, {{5, 40}, {34, 26}, {38, 30}, {6, 52}});
        paint::shaded(cr, kHull);
        marks(cr, {{30, 28}, {34, 26}, {38, 30}, {33, 34}});
        mirrored(cr, kCx, {{4, 12}, {14, 18}, {14, 22}, {4, 22}});
        paint::shaded(cr, kHullDark);
        mirrored(cr, kCx, {{0, 2}, {5, 12}, {7, 42}, {6, 56}, {3, 63}});
        paint::shaded(cr, kHull, 2.0, 0.45);
        canopy(cr, 24, 3.5, 6.5);
        break;
    case 2: // twin boom
        for (double s : {-1.0, 1.0})
            engineGlow(cr, kCx + s * 16, 62, 5);
        mirrored(cr, kCx, {{4, 26}, {38, 30}, {38, 38}, {4, 40}});
        paint::shaded(cr, kHull);
        for (double s : {-1.0, 1.0}) {
            paint::roundedRect(cr, kCx + s * 16 - 4, 14, 8, 48, 4);
            paint::shaded(cr, kHullDark, 2.0, 0.4);
        }
        // The tailplane runs from 22 to 62, exactly the outer edges of the two booms, which are 8
        // wide around 26 and 58.
        paint::roundedRect(cr, kCx - 20, 56, 40, 5, 2);
        paint::flat(cr, kMark, 1.5);
        mirrored(cr, kCx, {{0, 6}, {6, 14}, {7, 36}, {4, 44}});
        paint::shaded(cr, kHull, 2.0, 0.45);
        marks(cr, {{34, 30}, {38, 30}, {38, 38}, {34, 38}});
        canopy(cr, 20, 4, 7);
        break;
    case 3: // delta with canards
        engineGlow(cr, kCx, 62, 7);
        mirrored(cr, kCx, {{0, 10}, {6, 22}, {36, 56}, {35, 60}, {6, 58}, {4, 62}});
        paint::shaded(cr, kHull);
        marks(cr, {{18, 38}, {24, 44}, {10, 46}, {6, 42}});
        mirrored(cr, kCx, {{5, 16}, {15, 22}, {15, 25}, {5, 24}});
        paint::shaded(cr, kHullDark);
        mirrored(cr, kCx, {{0, 4}, {4, 14}, {5, 56}, {3, 62}});
        paint::shaded(cr, kHull, 1.5, 0.45);
        canopy(cr, 22, 3, 6.5);
        break;
    case 4: // ring wing
        engineGlow(cr, kCx, 62, 6);
        paint::ellipse(cr, kCx, 40, 30, 22);
        paint::ellipse(cr, kCx, 40, 22, 15);
        // Both ellipses are in one path, and the even-odd rule leaves the inner one open; the
        // winding rule could fill it. Winding is put back at once because the later shapes are
        // filled on the same context.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint::shaded(cr, kHull);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (double s : {-1.0, 1.0}) {
            paint::ellipse(cr, kCx + s * 27, 40, 4, 6);
            kMark.use(cr);
            cairo_fill(cr);
        }
        mirrored(cr, kCx, {{0, 4}, {5, 14}, {6, 50}, {4, 62}});
        paint::shaded(cr, kHull, 2.0, 0.45);
        // The struts reach from the fuselage to 23, just past the ring's inner edge at 22, so no
        // gap shows.
        mirrored(cr, kCx, {{5, 38}, {23, 36}, {23, 42}, {5, 44}});
        paint::shaded(cr, kHullDark, 1.2);
        canopy(cr, 22, 3.5, 6.5);
        break;
    // Reached by kind 5. The pods are centred on the wing's end at 34 and cover it.
    default: // long nose with wingtip pods
        for (double s : {-1.0, 1.0})
            engineGlow(cr, kCx + s * 34, 56, 5);
        mirrored(cr, kCx, {{4, 34}, {34, 38}, {34, 46}, {4, 50}});
        paint::shaded(cr, kHull);
        for (double s : {-1.0, 1.0}) {
            paint::roundedRect(cr, kCx + s * 34 - 4, 26, 8, 28, 4);
            paint::shaded(cr, kMark, 2.0, 0.4);
        }
        mirrored(cr, kCx, {{4, 54}, {14, 60}, {14, 64}, {4, 63}});
        paint::shaded(cr, kHullDark);
        mirrored(cr, kCx, {{0, 1}, {3, 10}, {6, 30}, {6, 56}, {3, 64}});
        paint::shaded(cr, kHull, 2.0, 0.45);
        canopy(cr, 30, 3.5, 6);
        break;
    }
}

// Heavier bombers fill the whole box.
void drawBomber(cairo_t* cr, int kind)
{
    switch (kind) {
    case 6: // four-engine wide wing
        for (double s : {-1.0, 1.0})
            for (double x : {14.0, 28.0})
                engineGlow(cr, kCx + s * x, 52, 5);
        mirrored(cr, kCx, {{6, 20}, {40, 30}, {41, 40}, {6, 42}});
        paint::shaded(cr, kHull);
        marks(cr, {{34, 29}, {40, 30}, {41, 40}, {35, 40}});
        for (double s : {-1.0, 1.0})
            for (double x : {14.0, 28.0}) {
                // Nacelles span y 18 to 48, standing out ahead of and behind the wing, with their
                // glows centred 4 px behind them.
                paint::roundedRect(cr, kCx + s * x - 4, 18, 8, 30, 4);
                paint::shaded(cr, kHullDark, 1.5, 0.45);
            }
        mirrored(cr, kCx, {{6, 52}, {20, 56}, {20, 62}, {6, 62}});
        paint::shaded(cr, kHullDark);
        mirrored(cr, kCx, {{0, 2}, {7, 10}, {9, 40}, {7, 60}, {3, 65}});
        paint::shaded(cr, kHull, 2.0, 0.45);
        canopy(cr, 14, 5, 5);
        break;
    case 7: // twin fuselage
        for (double s : {-1.0, 1.0})
            engineGlow(cr, kCx + s * 14, 63, 6);
        mirrored(cr, kCx, {{10, 24}, {41, 32}, {41, 40}, {10, 44}});
        paint::shaded(cr, kHull);
        marks(cr, {{36, 31}, {41, 32}, {41, 40}, {36, 41}});
        // The centre section is 28 wide, so its ends lie under the middle of each fuselage, at 14
        // from the axis; it must be painted before them.
        paint::roundedRect(cr, kCx - 14, 24, 28, 16, 4);
        paint::shaded(cr, kHullDark);
        for (double s : {-1.0, 1.0}) {
            paint::roundedRect(cr, kCx + s * 14 - 6, 3, 12, 60, 6);
            paint::shaded(cr, kHull, 2.0, 0.45);
            // Each fuselage gets its own cockpit here, since canopy draws on the middle axis.
            paint::ellipse(cr, kCx + s * 14, 14, 3, 5);
            paint::flat(cr, Colour::hex(0xffb13b), 1.2);
        }
        paint::ellipse(cr, kCx, 32, 5, 5);
        paint::flat(cr, kMark, 1.5);
        break;
    case 8: // flying-wing bomber
        for (double s : {-1.0, 1.0})
            engineGlow(cr, kCx + s * 10, 52, 6);
        mirrored(cr, kCx, {{0, 6}, {14, 14}, {41, 40}, {41, 46}, {30, 46}, {22, 52}, {12, 46},
                           {0, 54}});
        paint::shaded(cr, kHull);
        marks(cr, {{30, 30}, {41, 40}, {41, 46}, {36, 44}, {28, 36}});
        mirrored(cr, kCx, {{0, 10}, {8, 18}, {10, 40}, {6, 50}, {0, 52}});
        paint::shaded(cr, kHullDark, 1.5, 0.4);
        paint::ellipse(cr, kCx, 26, 6, 5);
        paint::flat(cr, kMark, 1.2);
        canopy(cr, 17, 4, 4);
        break;
    default: // gunship with a big turret
        for (double s : {-1.0, 1.0})
            engineGlow(cr, kCx + s * 20, 62, 6);
        mirrored(cr, kCx, {{8, 14}, {38, 20}, {40, 30}, {40, 44}, {26, 48}, {8, 50}});
        paint::shaded(cr, kHull);
        marks(cr, {{32, 19}, {38, 20}, {40, 30}, {34, 30}});
        for (double s : {-1.0, 1.0}) {
            paint::roundedRect(cr, kCx + s * 20 - 5, 36, 10, 24, 4);
            paint::shaded(cr, kHullDark, 1.5, 0.4);
        }
        mirrored(cr, kCx, {{0, 2}, {8, 8}, {12, 30}, {10, 56}, {4, 64}});
        paint::shaded(cr, kHull, 2.0, 0.45);
        // Turret with twin barrels.
        paint::roundedRect(cr, kCx - 5, 30, 3, 14, 1);
        paint::roundedRect(cr, kCx + 2, 30, 3, 14, 1);
        paint::flat(cr, Colour::hex(0x2b2a3a), 1.0);
        // The disc covers y 22 to 38, hiding the barrels' near ends; they run on to 44 and stick
        // out by about 6 px.
        paint::ellipse(cr, kCx, 30, 8, 8);
        paint::shaded(cr, kMark, 2.0, 0.4);
        canopy(cr, 12, 4, 4);
        break;
    }
}

} // namespace

// Kinds 0 to 9 each have their own drawing. A negative kind falls to the default in drawKind, one
// above 9 to the default in drawBomber.
Picture enemyFrame(int kind)
{
    Picture pic(84, 67);
    Pen cr(pic);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Nose down: mirror the nose-up drawing top to bottom.
    cairo_translate(cr, 0, 67);
    // Together with the translation this maps y to 67 - y: the nose of kind 0 goes from 3 to 64.
    // Scaling first would send the whole drawing to negative y, outside the picture.
    cairo_scale(cr, 1, -1);
    if (kind <= 5)
        drawKind(cr, kind);
    else
        drawBomber(cr, kind);
    return pic;
}

void writeEnemyAssets(AssetWriter& out)
{
    AtlasBuilder atlas("Enemy/Enemy");
    char name[32];
    for (int kind = 0; kind < 10; ++kind) {
        // Names count kinds from 1 and end in a fixed 01: kind 0 becomes Enemy0101.png, kind 9
        // Enemy1001.png.
        std::snprintf(name, sizeof name, "Enemy%02d01.png", kind + 1);
        atlas.add(name, enemyFrame(kind));
    }
    atlas.write(out);
}

} // namespace assetgen
