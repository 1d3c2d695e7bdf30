// Title screen, select screen and logo cards: the title background with the game's lettering,
// the start prompt and its animated frame, the hangar background, lock, check mark, buy buttons,
// the hangar's stat digits, and the three cards of the logo sequence.

#include "tools/assetgen/Art.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Font.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PlaneArt.h"
#include "tools/assetgen/Rng.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen {
namespace {

// Paints a vertical gradient over the surface. The width parameter is unnamed because the colours
// change along y alone. h fixes where the last stop falls, so it has to be the canvas height for
// the warm band to sit at the bottom edge.
void skyGradient(cairo_t* cr, int, int h)
{
    paint::cover(cr, paint::linear(0, 0, 0, h,
                                   {{0.0, Colour::hex(0x1b2f6b)},
                                    {0.45, Colour::hex(0x3a6fc0)},
                                    {0.78, Colour::hex(0x8fc4ef)},
                                    {1.0, Colour::hex(0xffd9a8)}}));
}

// Scatters 14 overlapping puffs inside a flattened ellipse around (cx, cy). The square root on the
// distance spreads them evenly over the area; a plain uniform value would crowd them at the
// centre. Each puff takes three numbers from rng, so changing the count moves whatever is drawn
// later from the same generator.
void cloudBank(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double alpha)
{
    for (int i = 0; i < 14; ++i) {
        double a = rng.uniform() * 2 * M_PI, d = std::sqrt(rng.uniform());
        double x = cx + std::cos(a) * d * rx * 0.8, y = cy + std::sin(a) * d * ry * 0.5;
        // The radius lies between 0.42 and 0.84 of ry, so a bank with ry 90 gets puffs of roughly
        // 38 to 76 pixels.
        double r = (0.3 + 0.3 * rng.uniform()) * ry * 1.4;
        // The bluish puff goes first and slightly down and to the right, so that the white one
        // covers all but its lower edge and leaves a shaded underside.
        paint::blob(cr, x + r * 0.1, y + r * 0.25, r, r, Colour::hex(0x8aa6d6, alpha * 0.6), 0.5);
        paint::blob(cr, x, y, r, r, Colour::hex(0xffffff, alpha), 0.55);
    }
}

// Long thin streaks: the cirrus clouds the game is named after.
void cirrus(cairo_t* cr, Rng& rng, int w, int h, int count)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        // Streaks start in the upper 60 percent of the picture. One that starts near the right
        // edge runs off it and is clipped, which lets the streaks fill the full width.
        double x = rng.uniform() * w, y = rng.uniform() * h * 0.6;
        double len = 120 + rng.uniform() * 260;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 12, x + len * 0.7, y + 10, x + len, y - 6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12 + 0.12 * rng.uniform());
        cairo_set_line_width(cr, 3 + rng.uniform() * 6);
        // Stroking clears the path, so each streak keeps its own opacity and width instead of
        // being restroked with the next one's.
        cairo_stroke(cr);
    }
}

// Draws a plane with (x, y) as the pivot and angle in radians, clockwise on screen. At angle 0 the
// contrail hangs straight down, so the plane heads up the picture.
void flyingPlane(cairo_t* cr, int planeNo, double x, double y, double scale, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // A contrail behind the plane.
    cairo_save(cr);
    // The inner save and restore drops this rotation again, which is why it is repeated for the
    // plane below. Scaling is not active yet, so the contrail multiplies by scale itself: at 1.25
    // it runs from 75 to 525 pixels behind the pivot.
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -10 * scale, 60 * scale, 20 * scale, 360 * scale);
    paint::fill(cr, paint::linear(0, 60 * scale, 0, 420 * scale,
                                  {{0.0, {1, 1, 1, 0.5}}, {1.0, {1, 1, 1, 0.0}}}));
    cairo_restore(cr);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // Puts the point (68, 64.5) of the plane's own drawing on the origin, so that rotation and
    // scaling turn about it. It has to be the last transform set before drawPlane.
    cairo_translate(cr, -68, -64.5);
    drawPlane(cr, planeNo);
    cairo_restore(cr);
}

// Builds the title picture from back to front: sky, sun glow, streaks, cloud banks, planes, logo.
// The streaks and banks draw on one seeded generator in turn, so reordering them or changing a
// count reshapes the ones that follow.
Picture titleBackground()
{
    const int w = 1280, h = 720;
    Picture pic(w, h);
    Pen cr(pic);
    Rng rng(601);
    skyGradient(cr, w, h);
    paint::glow(cr, 980, 640, 420, Colour::hex(0xfff0c8, 0.55), 0.1);
    cirrus(cr, rng, w, h, 26);
    cloudBank(cr, rng, 260, 660, 420, 90, 0.9);
    cloudBank(cr, rng, 1050, 690, 380, 80, 0.95);
    cloudBank(cr, rng, 640, 740, 520, 70, 1.0);
    // The planes come after the clouds and therefore lie over them; among themselves, a later
    // plane covers an earlier one where they or their contrails meet.
    flyingPlane(cr, 1, 830, 470, 1.25, 0.35);
    flyingPlane(cr, 3, 1030, 560, 1.0, 0.45);
    flyingPlane(cr, 2, 640, 560, 0.9, 0.25);
    flyingPlane(cr, 4, 1160, 380, 0.8, 0.55);
    Picture logo = titleLogo(1.0);
    // Centres the logo horizontally from its real width: 760 pixels at scale 1.0 gives a left edge
    // of 260.
    cairo_set_source_surface(cr, logo.cairoSurface(), (w - logo.width()) / 2.0, 40);
    cairo_paint(cr);
    return pic;
}

// The prompt inside the animated frame at the lower left of the title.
Picture startPrompt()
{
    Picture pic(340, 84);
    Pen cr(pic);
    paint::roundedRect(cr, 4, 4, 332, 76, 14);
    cairo_set_source_rgba(cr, 0.06, 0.1, 0.22, 0.75);
    cairo_fill(cr);
    // The gradient's ends, 18 and 50, are picture coordinates that bracket this line of text, so
    // moving the text means moving them too.
    Font::draw(cr, "PRESS OK", 170, 46, 32, Colour::hex(0xffffff), Font::Align::Centre, 2.0, kInk,
               paint::linear(0, 18, 0, 50,
                             {{0.0, Colour::hex(0xffffff)}, {1.0, Colour::hex(0xffd06a)}}));
    Font::draw(cr, "or tap the screen to start", 170, 70, 15, Colour::hex(0xbfe8ff),
               Font::Align::Centre, 1.2);
    return pic;
}

// The frame around the prompt: corner brackets and a bright spark running round the border.
Picture startFrame(int frame)
{
    const int w = 380, h = 116;
    Picture pic(w, h);
    Pen cr(pic);
    // The border is inset by 8 pixels on each side, giving a 364 by 100 rectangle with room around
    // it for the sparks' glow.
    const double x0 = 8, y0 = 8, fw = w - 16, fh = h - 16;
    paint::roundedRect(cr, x0, y0, fw, fh, 18);
    cairo_set_source_rgba(cr, 0.5, 0.9, 1.0, 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Corner brackets.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The low bit of c picks left or right and c < 2 picks the top; sx and sy point inwards from
    // that corner. For c = 1 the bracket runs from (338, 8) to the corner (372, 8) and down to
    // (372, 34).
    for (int c = 0; c < 4; ++c) {
        double x = c % 2 ? x0 + fw : x0, y = c < 2 ? y0 : y0 + fh;
        double sx = c % 2 ? -1 : 1, sy = c < 2 ? 1 : -1;
        cairo_move_to(cr, x + sx * 34, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + sy * 26);
        paint::inkedStroke(cr, Colour::hex(0x6fe7ff), 4.5, 8);
    }
    // Two sparks chase each other round the border.
    const double perimeter = 2 * (fw + fh);
    for (int s = 0; s < 2; ++s) {
        // The border is 928 pixels round, so each of the ten frames advances a spark by 92.8, and
        // frame 10 would match frame 0, which closes the loop. The second spark is half a lap
        // ahead: in frame 7 it is at 1113.6, which wraps to 185.6.
        double d = std::fmod((frame / 10.0 + s * 0.5) * perimeter, perimeter);
        for (int trail = 0; trail < 6; ++trail) {
            // fmod keeps the sign of its argument, so one perimeter is added first. At d = 0 the
            // first trailing dot is at -9, which becomes 919 and lands on the left edge just below
            // the top corner.
            double dd = std::fmod(d - trail * 9 + perimeter, perimeter);
            double x, y;
            // Turns the distance into a point, clockwise from the top left: top, right, bottom,
            // then left edge. The walk follows the square outline that the brackets mark, not the
            // rounded corners.
            if (dd < fw) {
                x = x0 + dd;
                y = y0;
            } else if (dd < fw + fh) {
                x = x0 + fw;
                y = y0 + dd - fw;
            } else if (dd < 2 * fw + fh) {
                x = x0 + fw - (dd - fw - fh);
                y = y0 + fh;
            } else {
                x = x0;
                y = y0 + fh - (dd - 2 * fw - fh);
            }
            // The trail shrinks from radius 10 to 5 and fades from full opacity to 0.25, so the
            // brightest dot leads.
            paint::glow(cr, x, y, 10 - trail, Colour::hex(0xffffff, 1.0 - trail * 0.15));
        }
    }
    return pic;
}

// Paints the padlock from back to front: dark halo, shackle, body, keyhole. The body must follow
// the shackle, since its top at y 54 hides the shackle's leg ends at y 58.
Picture lockPicture()
{
    Picture pic(96, 112);
    Pen cr(pic);
    paint::glow(cr, 48, 64, 48, Colour::hex(0x000000, 0.45));
    // Shackle.
    cairo_arc(cr, 48, 44, 22, M_PI, 2 * M_PI);
    cairo_line_to(cr, 70, 58);
    // The arc ends on the right, so the line above extends that leg; the left leg needs a fresh
    // start point, otherwise a stroke would cross the opening.
    cairo_move_to(cr, 26, 58);
    cairo_line_to(cr, 26, 44);
    paint::inkedStroke(cr, Colour::hex(0xc8d0de), 9, 14);
    paint::roundedRect(cr, 14, 54, 68, 50, 10);
    paint::shaded(cr, Colour::hex(0xf2b01e), 2.0, 0.45, 0.35);
    paint::ellipse(cr, 48, 74, 7, 7);
    Colour::hex(0x5a3a10).use(cr);
    cairo_fill(cr);
    // The slot starts at y 76, inside the circle that ends at y 81, so the two join into one
    // keyhole. Filling clears the path but keeps the source colour, so it is not set again.
    paint::roundedRect(cr, 45, 76, 6, 16, 2);
    cairo_fill(cr);
    return pic;
}

Picture checkMark()
{
    Picture pic(48, 44);
    Pen cr(pic);
    cairo_move_to(cr, 8, 24);
    cairo_line_to(cr, 19, 35);
    cairo_line_to(cr, 41, 9);
    // Cairo reads cap and join when it strokes, not while the path is built, so they may be set
    // after the points but must precede inkedStroke.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::inkedStroke(cr, Colour::hex(0x4cff8a), 7, 12);
    return pic;
}

// Both states use the same canvas size, so swapping the pictures does not shift the button. The
// raised one shows a dark slab 6 pixels below its face; the pressed one drops the slab, moves
// face, coin and text down by 3 and darkens the gold.
Picture buyButton(bool pressed)
{
    Picture pic(180, 64);
    Pen cr(pic);
    const double dy = pressed ? 3 : 0;
    if (!pressed) {
        paint::roundedRect(cr, 4, 10, 172, 50, 14);
        Colour::hex(0x7a4a08).use(cr);
        cairo_fill(cr);
    }
    paint::roundedRect(cr, 4, 4 + dy, 172, 50, 14);
    paint::shaded(cr, pressed ? Colour::hex(0xd99a18) : Colour::hex(0xffc22e), 2.0, 0.5, 0.3);
    paint::ellipse(cr, 40, 29 + dy, 13, 13);
    paint::shaded(cr, Colour::hex(0xfff0a0), 1.5, 0.4, 0.3);
    Font::draw(cr, "$", 40, 36 + dy, 18, Colour::hex(0x9a5a08), Font::Align::Centre);
    Font::draw(cr, "BUY", 110, 40 + dy, 28, Colour::hex(0xffffff), Font::Align::Centre, 2.0);
    return pic;
}

// Hangar stat digits: cells 24 x 32 from '0'.
Picture statDigits()
{
    Picture pic(24 * 10, 32);
    Pen cr(pic);
    const paint::Pattern fill =
        paint::linear(0, 4, 0, 28, {{0.0, Colour::hex(0xffffff)}, {1.0, Colour::hex(0x6fe7ff)}});
    // Each digit is centred in its own cell: '3' is drawn at x 84, the middle of 72 to 96. The
    // gradient varies only with y, so one pattern serves all ten.
    for (int i = 0; i < 10; ++i)
        Font::draw(cr, std::string(1, char('0' + i)), i * 24 + 12, 27, 28, Colour::hex(0xffffff),
                   Font::Align::Centre, 2.0, kInk, fill);
    return pic;
}

// Paints the hangar from back to front with fixed coordinates and no random numbers. The beams
// reach down to y 390, past the horizon at 330, so they also light the far end of the floor.
Picture selectBackground()
{
    const int w = 1280, h = 720;
    Picture pic(w, h);
    Pen cr(pic);
    paint::cover(cr, paint::linear(0, 0, 0, h,
                                   {{0.0, Colour::hex(0x0f1a33)},
                                    {0.6, Colour::hex(0x1c2e55)},
                                    {1.0, Colour::hex(0x0c1428)}}));
    // Hangar floor: a perspective grid toward a vanishing point.
    const double vx = 640, vy = 330;
    cairo_set_line_width(cr, 1.5);
    // The lines end 160 pixels apart on the bottom edge. Those from i = -4 to 4 cover the visible
    // width; the outer ones leave through the sides and fill the floor close to the horizon.
    for (int i = -16; i <= 16; ++i) {
        cairo_move_to(cr, vx, vy);
        cairo_line_to(cr, vx + i * 160, h);
    }
    // The power of 1.8 packs the rows together near the horizon to suggest depth: the first lies
    // about 5 pixels below it, while the last two are about 61 apart.
    for (int i = 1; i < 12; ++i) {
        double y = vy + (h - vy) * std::pow(i / 11.0, 1.8);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_set_source_rgba(cr, 0.35, 0.8, 1.0, 0.16);
    // The whole grid is stroked as one path, so crossings do not become brighter, as they would if
    // each translucent line were stroked separately.
    cairo_stroke(cr);
    // Ceiling lights and beams.
    for (int i = 0; i < 5; ++i) {
        double x = 160 + i * 240;
        cairo_move_to(cr, x - 30, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 150, vy + 60);
        cairo_line_to(cr, x - 150, vy + 60);
        cairo_close_path(cr);
        paint::fill(cr, paint::linear(0, 0, 0, vy + 60,
                                      {{0.0, {0.7, 0.9, 1.0, 0.16}}, {1.0, {0.7, 0.9, 1.0, 0.0}}}));
        paint::glow(cr, x, 4, 40, Colour::hex(0xdff6ff, 0.8));
    }
    // Wall panels.
    for (int i = 0; i < 8; ++i) {
        // Eight panels at a pitch of 160 span the 1280 pixels, with 20 between neighbours. They
        // are translucent and painted last, so the beams show through them.
        paint::roundedRect(cr, i * 160 + 10, 70, 140, 200, 8);
        cairo_set_source_rgba(cr, 0.12, 0.2, 0.36, 0.35);
        cairo_fill(cr);
    }
    return pic;
}

// Gathers three ellipses and a rounded base into one path and shades it in a single call, so the
// puffs read as one cloud. Offsets and sizes are multiplied by s, which scales the mark about (cx,
// cy).
void cloudMark(cairo_t* cr, double cx, double cy, double s, const Colour& c)
{
    paint::ellipse(cr, cx - 28 * s, cy + 6 * s, 26 * s, 20 * s);
    paint::ellipse(cr, cx + 4 * s, cy - 10 * s, 34 * s, 30 * s);
    paint::ellipse(cr, cx + 34 * s, cy + 8 * s, 22 * s, 18 * s);
    paint::roundedRect(cr, cx - 50 * s, cy + 4 * s, 100 * s, 24 * s, 12 * s);
    paint::shaded(cr, c, 2.5, 0.4, 0.3);
}

// The studio card, shown centred on the white logo screen.
Picture studioCard()
{
    Picture pic(560, 300);
    Pen cr(pic);
    cloudMark(cr, 280, 110, 1.3, Colour::hex(0x4fa8ff));
    Font::draw(cr, "STUDIO CIRRUS", 280, 230, 48, Colour::hex(0x1c2e55), Font::Align::Centre);
    Font::draw(cr, "presents", 280, 268, 22, Colour::hex(0x6a7894), Font::Align::Centre);
    return pic;
}

// The card for the game's own engine.
Picture engineCard()
{
    Picture pic(1280, 720);
    Pen cr(pic);
    paint::cover(cr, paint::linear(0, 0, 0, 720,
                                   {{0.0, Colour::hex(0xf4f7fc)}, {1.0, Colour::hex(0xdde5f2)}}));
    // A little scene graph: a root node and its children.
    const Pt nodes[] = {{640, 190}, {520, 300}, {760, 300}, {460, 400}, {580, 400}, {820, 400}};
    // Each pair holds indices into nodes, parent first, with the root at 0. A new node also needs
    // a higher bound in the loop that draws the discs.
    const int links[][2] = {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}};
    cairo_set_line_width(cr, 6);
    Colour::hex(0x8aa0c8).use(cr);
    for (const auto& l : links) {
        cairo_move_to(cr, nodes[l[0]].x, nodes[l[0]].y);
        cairo_line_to(cr, nodes[l[1]].x, nodes[l[1]].y);
    }
    // The links are stroked before the discs so that the discs cover the line ends at the node
    // centres.
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        paint::ellipse(cr, nodes[i].x, nodes[i].y, i == 0 ? 34 : 24, i == 0 ? 34 : 24);
        paint::shaded(cr, i == 0 ? Colour::hex(0xff8a3a) : Colour::hex(0x3f8bff), 2.5, 0.45);
    }
    Font::draw(cr, "CIRRUS 2D ENGINE", 640, 540, 60, Colour::hex(0x1c2e55), Font::Align::Centre);
    Font::draw(cr, "scenes  \u00b7  sprites  \u00b7  actions  \u00b7  sound", 640, 590, 26,
               Colour::hex(0x6a7894), Font::Align::Centre);
    return pic;
}

// Reuses the title's painters with another seed, so the clouds fall differently, and with a single
// plane climbing straight up at angle 0.
Picture titleCard()
{
    Picture pic(1280, 720);
    Pen cr(pic);
    Rng rng(611);
    skyGradient(cr, 1280, 720);
    cirrus(cr, rng, 1280, 720, 30);
    cloudBank(cr, rng, 640, 700, 700, 90, 0.95);
    flyingPlane(cr, 1, 640, 470, 1.4, 0.0);
    Picture logo = titleLogo(1.15);
    cairo_set_source_surface(cr, logo.cairoSurface(), (1280 - logo.width()) / 2.0, 70);
    cairo_paint(cr);
    return pic;
}

} // namespace

// Draws the lettering in a fixed 760 by 230 space and lets cairo scale it, so text and outlines
// are rendered at the final size, not resampled. Canvas sizes are truncated to whole pixels: scale
// 0.8 gives 608 by 184. It is outside the unnamed namespace, so other files can link to it.
Picture titleLogo(double scale)
{
    const int w = int(760 * scale), h = int(230 * scale);
    Picture pic(w, h);
    Pen cr(pic);
    // This has to precede the drawing, because cairo transforms points as they are added to a
    // path.
    cairo_scale(cr, scale, scale);
    // A swept wing behind the lettering.
    paint::polygon(cr, {{40, 150}, {380, 40}, {720, 150}, {660, 170}, {380, 90}, {100, 170}});
    paint::shaded(cr, Colour::hex(0x2f7fe3), 3.0, 0.45, 0.3);
    Font::draw(cr, "CIRRUS", 380, 140, 104, Colour::hex(0xffffff), Font::Align::Centre, 5.0, kInk,
               paint::linear(0, 60, 0, 150,
                             {{0.0, Colour::hex(0xffffff)},
                              {0.55, Colour::hex(0xbfe6ff)},
                              {1.0, Colour::hex(0x6fb8ff)}}));
    Font::draw(cr, "STRIKE", 380, 212, 64, Colour::hex(0xffffff), Font::Align::Centre, 4.0, kInk,
               paint::linear(0, 160, 0, 214,
                             {{0.0, Colour::hex(0xfff2a0)}, {1.0, Colour::hex(0xff9a2e)}}));
    return pic;
}

// Paints the menu pictures and hands them to out. Pictures that share an atlas are added to one
// builder before its write call; the large backgrounds, the digit strip and the logo cards go to
// out directly as separate images.
void writeMenuAssets(AssetWriter& out)
{
    AtlasBuilder title("UI/UI03");
    title.add("BackGroundImage.png", titleBackground(), false);
    title.add("MainSceneStart.png", startPrompt());
    title.write(out);

    AtlasBuilder frames("UI/UI04");
    char name[32];
    for (int f = 1; f <= 10; ++f) {
        // File names count from 1 while startFrame counts from 0, hence f - 1: kuang0001.png holds
        // the frame with the first spark at the top left corner.
        std::snprintf(name, sizeof name, "kuang%04d.png", f);
        frames.add(name, startFrame(f - 1));
    }
    frames.write(out);

    AtlasBuilder logo("UI/Logo");
    logo.add("GameLogo.png", titleLogo(0.8));
    logo.write(out);

    AtlasBuilder select("UI/SelectUI/SelectUIOthers");
    select.add("Planelock.png", lockPicture());
    select.add("ShopBuyButton1.png", buyButton(false));
    select.add("ShopBuyButton2.png", buyButton(true));
    select.add("chackBoxTag.png", checkMark());
    // The armature behind the hangar's plane takes its parts from this atlas.
    select.add("NewAnimation_Glow.png", hangarGlow());
    select.add("NewAnimation_Ring.png", hangarRing());
    select.add("NewAnimation_Spark.png", hangarSpark());
    select.write(out);

    out.png("UI/SelectUI/background.png", selectBackground());
    out.png("UI/SelectUI/GUI/labelatlasimg.png", statDigits());

    out.jpeg("logo0.jpg", studioCard());
    out.png("logo1.png", engineCard());
    out.png("logo2.png", titleCard());
}

} // namespace assetgen
