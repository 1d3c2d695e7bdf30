// Bosses: five large war machines, nose down, at their battle content sizes, each with a name
// plate. The level pages show the same frames at 0.6 scale.

#include "tools/assetgen/Art.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Font.h"
#include "tools/assetgen/Paint.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen {
namespace {

using paint::mirrored;

struct Livery {
    Colour hull, dark, accent, light;
};

const Colour kAmber = Colour::hex(0xffb13b);
const Colour kGun = Colour::hex(0x2b2a3a);

// Draws a twin gun: two barrels placed evenly about x, then a round dome over their roots. Both
// start at y and run 2 * r * barrel toward smaller y, so with r = 10 and barrel = 0.8 they are 16
// long and show 6 pixels beyond the dome. A barrel factor of 0.5 or less would hide them
// completely.
void turret(cairo_t* cr, double x, double y, double r, const Livery& l, double barrel = 1.0)
{
    // Barrels point down the screen (toward the player) in the nose-up drawing: negative y.
    paint::roundedRect(cr, x - r * 0.45, y - r * 2.0 * barrel, r * 0.3, r * 2.0 * barrel, 1);
    paint::roundedRect(cr, x + r * 0.15, y - r * 2.0 * barrel, r * 0.3, r * 2.0 * barrel, 1);
    paint::flat(cr, kGun, 1.2);
    paint::ellipse(cr, x, y, r, r);
    paint::shaded(cr, l.dark, 2.0, 0.45);
    paint::ellipse(cr, x - r * 0.2, y - r * 0.2, r * 0.45, r * 0.45);
    l.accent.use(cr);
    cairo_fill(cr);
}

// The halo goes down first and reaches 2.4 times the lens radius, so a light needs that much room
// to the picture's edge to keep its glow whole.
void lightDot(cairo_t* cr, double x, double y, double r, const Colour& c)
{
    paint::glow(cr, x, y, r * 2.4, c.alpha(0.7));
    paint::ellipse(cr, x, y, r, r);
    paint::flat(cr, c.lighter(0.4), 1.0);
}

void engine(cairo_t* cr, double x, double y, double w, double h, const Livery& l)
{
    // The exhaust glow is centred just past the end with the larger y, the rear of the machine,
    // and is painted first so that the pod covers its inner part.
    paint::glow(cr, x, y + h * 0.55, w * 1.1, Colour::hex(0xff7a3d, 0.85));
    paint::roundedRect(cr, x - w / 2, y - h / 2, w, h, w / 2);
    paint::shaded(cr, l.dark, 2.0, 0.45);
    paint::ellipse(cr, x, y - h / 2 + w * 0.45, w * 0.32, w * 0.25);
    kGun.use(cr);
    cairo_fill(cr);
}

// The shapes are drawn nose up inside (w, h) and mirrored by the caller.
void moth(cairo_t* cr, double w, double, const Livery& l)
{
    // The height is not used: all coordinates are fixed for the 390 x 282 entries in kBosses.
    // Outline points count x from this centre line, so the wing tip at 192 lands 3 pixels inside
    // the edge at 195.
    const double cx = w / 2;
    for (double s : {-1.0, 1.0})
        for (double x : {60.0, 100.0, 140.0})
            engine(cr, cx + s * x, 178 + x * 0.08, 18, 54, l);
    // Four lobed wings like a moth's.
    mirrored(cr, cx, {{20, 110}, {110, 70}, {170, 78}, {192, 110}, {186, 150}, {120, 170},
                      {30, 176}});
    paint::shaded(cr, l.hull, 2.0, 0.3);
    mirrored(cr, cx, {{20, 176}, {120, 186}, {160, 210}, {150, 250}, {90, 256}, {20, 232}});
    paint::shaded(cr, l.dark.mix(l.hull, 0.5), 2.0, 0.3);
    // Wing markings.
    for (double s : {-1.0, 1.0}) {
        paint::ellipse(cr, cx + s * 140, 116, 26, 20);
        paint::flat(cr, l.accent, 1.5);
        paint::ellipse(cr, cx + s * 140, 116, 12, 9);
        kAmber.use(cr);
        cairo_fill(cr);
        paint::ellipse(cr, cx + s * 96, 226, 18, 12);
        paint::flat(cr, l.accent.darker(0.2), 1.5);
    }
    // Body.
    mirrored(cr, cx, {{0, 18}, {20, 34}, {34, 80}, {36, 170}, {28, 240}, {14, 270}, {0, 278}});
    paint::shaded(cr, l.hull.lighter(0.08), 2.0, 0.45);
    mirrored(cr, cx, {{0, 40}, {14, 56}, {18, 160}, {12, 230}, {0, 244}});
    paint::shaded(cr, l.dark, 1.5, 0.4);
    turret(cr, cx, 120, 15, l);
    turret(cr, cx, 190, 12, l);
    for (double s : {-1.0, 1.0}) {
        turret(cr, cx + s * 70, 130, 11, l);
        lightDot(cr, cx + s * 186, 112, 4, Colour::hex(0xff3b4f));
        lightDot(cr, cx + s * 14, 30, 5, kAmber);
    }
}

void whale(cairo_t* cr, double w, double, const Livery& l)
{
    const double cx = w / 2;
    // Tail fins (at the top once mirrored).
    mirrored(cr, cx, {{10, 250}, {80, 286}, {96, 316}, {40, 312}, {10, 296}});
    paint::shaded(cr, l.dark);
    for (double s : {-1.0, 1.0}) {
        // Side propeller pods on pylons.
        paint::roundedRect(cr, cx + s * 98 - 30, 150, 60, 10, 4);
        paint::flat(cr, l.dark, 1.5);
        paint::ellipse(cr, cx + s * 124, 160, 18, 36);
        paint::shaded(cr, l.hull.darker(0.1));
        paint::ellipse(cr, cx + s * 124, 118, 28, 7);
        cairo_set_source_rgba(cr, 0.85, 0.9, 1.0, 0.35);
        cairo_fill(cr);
    }
    // The envelope.
    paint::ellipse(cr, cx, 150, 92, 146);
    paint::shaded(cr, l.hull, 2.0, 0.4, 0.35);
    // Ribs.
    cairo_set_line_width(cr, 1.5);
    l.dark.alpha(0.6).use(cr);
    for (int i = 1; i < 7; ++i) {
        double y = 20 + i * 37;
        // Half the envelope's width at this height, from the equation of the same ellipse (radii
        // 92 and 146, centre 150). The first rib, at y = 57, gets about 71, and the one at y = 131
        // about 91. Change the envelope and these numbers must follow. The max keeps the root
        // defined if a rib is ever placed outside the ellipse.
        double half = 92 * std::sqrt(std::max(0.0, 1 - std::pow((y - 150) / 146.0, 2)));
        cairo_move_to(cr, cx - half + 4, y);
        // The ends stop 4 pixels short of the hull's edge, and control points 6 pixels further
        // back bend the line so that the hull looks round.
        cairo_curve_to(cr, cx - half * 0.5, y + 6, cx + half * 0.5, y + 6, cx + half - 4, y);
    }
    // Each move_to began a separate piece of one path, so a single stroke draws all six ribs.
    cairo_stroke(cr);
    // Spine armour with guns.
    paint::roundedRect(cr, cx - 22, 30, 44, 230, 20);
    paint::shaded(cr, l.dark, 2.0, 0.4);
    for (double y : {70.0, 130.0, 190.0})
        turret(cr, cx, y, 13, l);
    for (double s : {-1.0, 1.0}) {
        turret(cr, cx + s * 56, 100, 10, l, 0.8);
        turret(cr, cx + s * 56, 200, 10, l, 0.8);
        lightDot(cr, cx + s * 84, 150, 4, Colour::hex(0xff3b4f));
    }
    paint::ellipse(cr, cx, 18, 18, 10);
    paint::flat(cr, l.accent, 1.5);
    lightDot(cr, cx, 16, 5, kAmber);
}

void mantis(cairo_t* cr, double w, double, const Livery& l)
{
    const double cx = w / 2;
    // Four rotor discs, blurred by their spin.
    const Pt rotors[4] = {{cx - 92, 70}, {cx + 92, 70}, {cx - 92, 200}, {cx + 92, 200}};
    for (const Pt& p : rotors) {
        // The strut runs from the rotor's hub to the centre line with 4 pixels to spare at both
        // ends, whichever side the rotor is on. It shows through the translucent disc painted
        // later, and the body hides its inner end.
        paint::roundedRect(cr, std::min(p.x, cx) - 4, p.y - 6, std::fabs(p.x - cx) + 8, 12, 5);
        paint::flat(cr, l.dark, 1.5);
    }
    for (const Pt& p : rotors) {
        paint::ellipse(cr, p.x, p.y, 56, 56);
        cairo_set_source_rgba(cr, 0.8, 0.9, 1.0, 0.18);
        // Keeps the circle as the current path so that the rim can be stroked without building it
        // again.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.08, 0.09, 0.15, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int b = 0; b < 3; ++b) {
            // Three blades a third of a turn apart (2.0944 radians). The term in p.x gives the two
            // sides different angles, 0.57 radians at x = 57 and 2.41 at x = 241, while the two
            // rotors on one side share theirs.
            double a = b * 2.0944 + p.x * 0.01;
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, p.x + std::cos(a) * 52, p.y + std::sin(a) * 52);
        }
        cairo_set_source_rgba(cr, 0.9, 0.95, 1.0, 0.55);
        cairo_set_line_width(cr, 5);
        // Stroking the three blades as one path blends them once; separate strokes would add up to
        // a brighter patch where they meet.
        cairo_stroke(cr);
        paint::ellipse(cr, p.x, p.y, 12, 12);
        paint::shaded(cr, l.dark);
        lightDot(cr, p.x, p.y, 3, Colour::hex(0xff3b4f));
    }
    // Blade arms reaching forward (down the screen once mirrored).
    for (double s : {-1.0, 1.0}) {
        // The tip is at y = 4, close to the front edge of the picture. The root, around y = 100,
        // is covered by the body, so the body has to be painted after the arms.
        std::vector<Pt> blade = {{cx + s * 30, 110}, {cx + s * 60, 60}, {cx + s * 54, 4},
                                 {cx + s * 44, 8},  {cx + s * 46, 56}, {cx + s * 24, 96}};
        paint::polygon(cr, blade);
        paint::shaded(cr, l.accent, 2.0, 0.5);
    }
    // Body.
    mirrored(cr, cx, {{0, 40}, {26, 60}, {40, 120}, {36, 210}, {20, 262}, {0, 270}});
    paint::shaded(cr, l.hull, 2.0, 0.45);
    mirrored(cr, cx, {{0, 62}, {16, 78}, {20, 190}, {0, 214}});
    paint::shaded(cr, l.dark, 1.5, 0.35);
    turret(cr, cx, 110, 16, l);
    turret(cr, cx, 170, 12, l);
    for (double s : {-1.0, 1.0})
        lightDot(cr, cx + s * 12, 52, 5, kAmber);
}

void crab(cairo_t* cr, double w, double, const Livery& l)
{
    const double cx = w / 2;
    // Legs as stubby thrusters on both sides.
    for (double s : {-1.0, 1.0})
        for (double y : {140.0, 180.0, 220.0}) {
            // The inner ends lie 100 from the centre line, under the shell that is drawn later and
            // reaches 110 at its widest; only the outer stubs remain visible.
            paint::polygon(cr, {{cx + s * 100, y - 8}, {cx + s * 148, y + 10},
                                {cx + s * 146, y + 24}, {cx + s * 100, y + 12}});
            paint::shaded(cr, l.dark);
        }
    // Claws in front.
    for (double s : {-1.0, 1.0}) {
        paint::polygon(cr, {{cx + s * 70, 120}, {cx + s * 120, 80}, {cx + s * 116, 60},
                            {cx + s * 84, 90}});
        paint::shaded(cr, l.dark);
        // The claw is built from back to front: the arm first, then the large outer jaw over the
        // arm's end, then a smaller, darker inner jaw. Its widest point, 150 from the centre line,
        // leaves 3 pixels to the edge of the 306 wide picture.
        std::vector<Pt> claw = {{cx + s * 118, 72}, {cx + s * 150, 30}, {cx + s * 128, 2},
                                {cx + s * 104, 10}, {cx + s * 116, 30}, {cx + s * 96, 56}};
        paint::polygon(cr, claw);
        paint::shaded(cr, l.accent, 2.0, 0.45);
        paint::polygon(cr, {{cx + s * 100, 60}, {cx + s * 90, 24}, {cx + s * 100, 8},
                            {cx + s * 108, 30}});
        paint::shaded(cr, l.accent.darker(0.15));
    }
    // Hexagonal shell.
    mirrored(cr, cx, {{0, 70}, {70, 90}, {110, 150}, {100, 230}, {60, 270}, {0, 280}});
    paint::shaded(cr, l.hull, 2.0, 0.4);
    mirrored(cr, cx, {{0, 96}, {56, 112}, {84, 158}, {76, 220}, {44, 250}, {0, 258}});
    paint::shaded(cr, l.hull.lighter(0.1), 1.5, 0.3);
    // Deck plates.
    cairo_set_line_width(cr, 1.5);
    l.dark.alpha(0.7).use(cr);
    // The seams reach 80 to each side, which keeps them on the shell even at the rearmost line, y
    // = 232, where the shell is still nearly 100 wide on each side.
    for (double y : {140.0, 190.0, 232.0}) {
        cairo_move_to(cr, cx - 80, y);
        cairo_line_to(cr, cx + 80, y);
    }
    cairo_stroke(cr);
    turret(cr, cx, 120, 20, l, 1.1);
    for (double s : {-1.0, 1.0}) {
        turret(cr, cx + s * 48, 170, 13, l);
        turret(cr, cx + s * 36, 226, 10, l);
        lightDot(cr, cx + s * 26, 90, 5, kAmber);
    }
    lightDot(cr, cx, 262, 6, Colour::hex(0xff3b4f));
}

// Built as discs of shrinking size, each painted over the last. The centre follows the picture's
// size but the radii are fixed, so a smaller entry in kBosses would cut the rim instead of scaling
// it.
void eye(cairo_t* cr, double w, double h, const Livery& l)
{
    const double cx = w / 2, cy = h / 2;
    // Spikes around the rim.
    for (int i = 0; i < 12; ++i) {
        // The extra half step puts the spikes at 15, 45, 75 degrees and so on. None points
        // straight sideways, so the tips at radius 154 reach only about 149 from the centre and
        // fit the half width of 155.5.
        double a = i * M_PI / 6.0 + M_PI / 12.0;
        double ca = std::cos(a), sa = std::sin(a);
        // The base corners lie 12 to either side of the spike's axis at radius 128. The hull disc
        // of radius 138 covers them, leaving the outer 16 pixels of each spike in view.
        paint::polygon(cr, {{cx + ca * 128 - sa * 12, cy + sa * 128 + ca * 12},
                            {cx + ca * 154, cy + sa * 154},
                            {cx + ca * 128 + sa * 12, cy + sa * 128 - ca * 12}});
        paint::shaded(cr, l.dark);
    }
    paint::ellipse(cr, cx, cy, 138, 138);
    paint::shaded(cr, l.hull, 2.0, 0.4);
    paint::ellipse(cr, cx, cy, 112, 112);
    paint::shaded(cr, l.dark.mix(l.hull, 0.4), 1.5, 0.3);
    // Turret ring.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4.0;
        // The guns all point the same way, toward the player, instead of outward. At radius 90
        // they fit between the inner disc (66) and the edge of the deck (112); the short barrels
        // keep the rear gun's muzzles clear of the inner disc, which is painted afterwards.
        turret(cr, cx + std::cos(a) * 90, cy + std::sin(a) * 90, 11, l, 0.7);
    }
    paint::ellipse(cr, cx, cy, 66, 66);
    paint::shaded(cr, l.hull.lighter(0.1), 2.0, 0.3);
    // The eye: a glowing core with a slit pupil.
    paint::glow(cr, cx, cy, 60, l.accent.alpha(0.9));
    paint::ellipse(cr, cx, cy, 40, 40);
    // The bright inner circle is shifted from the middle of the iris, so the core looks like a lit
    // ball and not a flat ring of colours.
    paint::flat(cr, paint::radial(cx - 10, cy - 10, 4, cx, cy, 40,
                                  {{0.0, Colour::hex(0xfff3c4)}, {0.35, kAmber}, {1.0, l.accent}}));
    paint::ellipse(cr, cx, cy, 8, 30);
    kGun.use(cr);
    cairo_fill(cr);
    paint::ellipse(cr, cx - 14, cy - 16, 7, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

// One row for each boss: picture size, drawing function, colours and plate text. The drawing
// functions use fixed coordinates, so the size must suit the function; two rows may share a
// function and differ only in colours and name, as the moth and eye rows do.
struct BossKind {
    int width, height;
    void (*draw)(cairo_t*, double, double, const Livery&);
    Livery livery;
    const char* name;
};

// Five bosses of the levels and two spare pages the select screen also loads.
const BossKind kBosses[7] = {
    {390, 282, moth,
     {Colour::hex(0x7b6a4f), Colour::hex(0x4e4333), Colour::hex(0xc8323c), Colour::hex(0xffd27a)},
     "THUNDER MOTH"},
    {284, 320, whale,
     {Colour::hex(0x5f6f8c), Colour::hex(0x3b4660), Colour::hex(0xd3263a), Colour::hex(0xbfe4ff)},
     "CLOUD WHALE"},
    {298, 275, mantis,
     {Colour::hex(0x4f7a6a), Colour::hex(0x2f4d44), Colour::hex(0xd6423a), Colour::hex(0xbfffe4)},
     "RAZOR MANTIS"},
    {306, 284, crab,
     {Colour::hex(0x9a5a36), Colour::hex(0x5e3522), Colour::hex(0xd98a2b), Colour::hex(0xffd2a0)},
     "BASTION CRAB"},
    {311, 321, eye,
     {Colour::hex(0x5a4a7a), Colour::hex(0x352a4e), Colour::hex(0xe0306a), Colour::hex(0xffc4f0)},
     "ZENITH EYE"},
    {390, 282, moth,
     {Colour::hex(0x4a5566), Colour::hex(0x2c3340), Colour::hex(0x8e3ad6), Colour::hex(0xd8c4ff)},
     "IRON MOTH"},
    {311, 321, eye,
     {Colour::hex(0x2f3f4a), Colour::hex(0x1b262e), Colour::hex(0x30c0e0), Colour::hex(0xc4f4ff)},
     "VOID EYE"},
};

} // namespace

// The number must be from 1 to 7, since it picks the row without a check.
Picture bossFrame(int boss)
{
    const BossKind& k = kBosses[boss - 1];
    Picture pic(k.width, k.height);
    Pen cr(pic);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Together these two calls turn y into height - y, so a nose drawn at y = 18 in a 282 high
    // picture comes out at 264, near the bottom. Left and right stay as drawn, because this is a
    // mirror image and not a half turn.
    cairo_translate(cr, 0, k.height);
    cairo_scale(cr, 1, -1);
    k.draw(cr, k.width, k.height, k.livery);
    return pic;
}

// Drawn upright in a picture of its own, because the flip used for the boss frame would turn the
// lettering upside down. The number has the same 1 to 7 range.
Picture bossNamePlate(int boss)
{
    const BossKind& k = kBosses[boss - 1];
    Picture pic(380, 72);
    Pen cr(pic);
    // A dark plate with hazard-red ends carrying the name.
    paint::polygon(cr, {{18, 6}, {362, 6}, {376, 36}, {362, 66}, {18, 66}, {4, 36}});
    const paint::Pattern plate = paint::linear(
        0, 6, 0, 66, {{0.0, Colour::hex(0x3a2030, 0.92)}, {1.0, Colour::hex(0x1a0f18, 0.92)}});
    // The path must survive three uses: the outline, the plate's fill and the border. Only the
    // final stroke may consume it.
    paint::outlinePreserve(cr, 2.0);
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    // The border takes the boss's own accent colour, which ties the plate to its machine.
    k.livery.accent.use(cr);
    cairo_stroke(cr);
    for (double x : {14.0, 366.0}) {
        paint::ellipse(cr, x, 36, 5, 5);
        paint::flat(cr, Colour::hex(0xff4b5c), 1.0);
    }
    Font::draw(cr, k.name, 190, 49, 32, Colour::hex(0xffffff), Font::Align::Centre, 2.0, kInk,
               paint::linear(0, 18, 0, 52,
                             {{0.0, Colour::hex(0xffffff)}, {1.0, Colour::hex(0xffd27a)}}));
    return pic;
}

void writeBossAssets(AssetWriter& out)
{
    char name[64];
    for (int b = 1; b <= 7; ++b) {
        // The buffer can be reused straight away, since the builder and its frames keep their own
        // copies of the text. Boss 3 gives the atlas level/Boss03 with the frames Boss03.png and
        // BossName3.png, the latter without a leading zero.
        std::snprintf(name, sizeof name, "level/Boss%02d", b);
        AtlasBuilder atlas(name);
        std::snprintf(name, sizeof name, "Boss%02d.png", b);
        atlas.add(name, bossFrame(b));
        std::snprintf(name, sizeof name, "BossName%d.png", b);
        atlas.add(name, bossNamePlate(b));
        // Each boss gets its own atlas with just these two frames. For boss 1 the padded boxes are
        // at most 394 x 286 and 384 x 76, which stack within 512 x 512.
        atlas.write(out);
    }
}

} // namespace assetgen
