// The battle's pictures that are not game objects: the three top panels with the health bar and
// the score font, the plane-count icon, the bomb button and its gauge, the boss bar, the boss
// warning, the first-level control tip and the statistics stars. They live in "UI/BossTips",
// the interface atlas the battle loads, so a battle needs no other screen's atlas for them.

#include "tools/assetgen/Art.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Font.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PlaneArt.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// Nearly opaque and dark, so the score, coins and plane count read the same over every map.
const Colour kPanel = Colour::hex(0x0c1224, 0.97);
const Colour kPanelEdge = Colour::hex(0x4fd2ff);

// One of the three panels along the top of the battle: its outline (which runs off the top of
// the picture) filled and rim-lit, and a light edge along its bottom from `edgeFrom` to
// `edgeTo`; `content` draws what the panel carries.
Picture topPanel(int w, int h, const std::vector<Pt>& outline, double edgeFrom, double edgeTo,
                 const std::function<void(cairo_t*)>& content)
{
    Picture pic(w, h);
    Pen cr(pic);
    paint::polygon(cr, outline);
    const paint::Pattern fill =
        paint::linear(0, 0, 0, h, {{0.0, Colour::hex(0x1a2644, 0.97)}, {1.0, kPanel}});
    paint::outlinePreserve(cr, 1.5);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    paint::rimLight(cr, 2.0, 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, edgeFrom, h - 3);
    cairo_line_to(cr, edgeTo, h - 3);
    kPanelEdge.use(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    content(cr);
    return pic;
}

void coinIcon(cairo_t* cr, double x, double y, double r)
{
    paint::ellipse(cr, x, y, r, r);
    paint::shaded(cr, Colour::hex(0xf2b01e), 1.5, 0.45);
    paint::ellipse(cr, x, y, r * 0.6, r * 0.6);
    cairo_set_source_rgba(cr, 0.7, 0.42, 0.05, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

Picture leftPanel()
{
    return topPanel(360, 64, {{0, -2}, {360, -2}, {330, 62}, {0, 62}}, 0, 330,
                    [](cairo_t* cr) { coinIcon(cr, 163, 33, 9); });
}

Picture centrePanel()
{
    return topPanel(420, 56, {{0, -2}, {420, -2}, {396, 54}, {24, 54}}, 24, 396, [](cairo_t* cr) {
        // The slot the health bar sits in: 340 x 14 centred 21 px below the top, 17 px left of
        // centre.
        paint::roundedRect(cr, 20, 12, 346, 18, 4);
        Colour::hex(0x0a0f1c, 0.9).use(cr);
        cairo_fill(cr);
        Font::draw(cr, "HP", 372, 28, 15, Colour::hex(0x9ff3ff), Font::Align::Left, 1.2);
    });
}

Picture rightPanel()
{
    return topPanel(300, 64, {{0, -2}, {300, -2}, {300, 62}, {30, 62}}, 30, 300, [](cairo_t* cr) {
        Font::draw(cr, "SCORE", 188, 31, 15, Colour::hex(0x9ff3ff), Font::Align::Right, 1.2);
    });
}

Picture barFill(int w, int h, const Colour& a, const Colour& b)
{
    Picture pic(w, h);
    Pen cr(pic);
    paint::roundedRect(cr, 0, 0, w, h, h / 2.0);
    paint::fill(cr, paint::linear(0, 0, w, 0, {{0.0, a}, {1.0, b}}));
    paint::roundedRect(cr, 2, 1.5, w - 4, h * 0.35, h * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return pic;
}

Picture planeCountIcon()
{
    Picture pic(30, 30);
    Pen cr(pic);
    cairo_translate(cr, 15, 15);
    cairo_scale(cr, 0.22, 0.22);
    cairo_translate(cr, -68, -64.5);
    drawPlane(cr, 1, false);
    // At this size the plane's blues sink into the dark panel: wash it toward white.
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_paint(cr);
    return pic;
}

Picture bombButton()
{
    Picture pic(112, 112);
    Pen cr(pic);
    const double c = 56;
    paint::ellipse(cr, c, c, 52, 52);
    paint::shaded(cr, Colour::hex(0x5a6680), 2.0, 0.5, 0.4);
    paint::ellipse(cr, c, c, 44, 44);
    paint::flat(cr,
                paint::radial(c - 14, c - 14, 4, c, c, 46,
                              {{0.0, Colour::hex(0xff9a5a)},
                               {0.6, Colour::hex(0xe0402a)},
                               {1.0, Colour::hex(0x8e1f1a)}}),
                1.5);
    // The bomb: a dark sphere with a lit fuse.
    paint::ellipse(cr, c - 2, c + 6, 20, 20);
    paint::shaded(cr, Colour::hex(0x2c2f3a), 2.0, 0.45);
    paint::roundedRect(cr, c + 6, c - 20, 10, 10, 2);
    paint::flat(cr, Colour::hex(0x6a6f7d), 1.5);
    cairo_move_to(cr, c + 11, c - 20);
    cairo_curve_to(cr, c + 14, c - 30, c + 22, c - 28, c + 22, c - 34);
    kInk.use(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    paint::glow(cr, c + 22, c - 35, 9, Colour::hex(0xffe060));
    paint::ellipse(cr, c - 9, c - 2, 5, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    return pic;
}

// Drawn over the bomb button by a radial gauge that shows how much charge is still missing.
Picture bombGauge()
{
    Picture pic(112, 112);
    Pen cr(pic);
    paint::ellipse(cr, 56, 56, 45, 45);
    cairo_set_source_rgba(cr, 0.04, 0.06, 0.12, 0.62);
    cairo_fill(cr);
    return pic;
}

Picture bossBarBack()
{
    Picture pic(260, 30);
    Pen cr(pic);
    paint::polygon(cr, {{6, 1}, {254, 1}, {259, 15}, {254, 29}, {6, 29}, {1, 15}});
    paint::outlinePreserve(cr, 1.0);
    const paint::Pattern fill =
        paint::linear(0, 0, 0, 30, {{0.0, Colour::hex(0x4a2434)}, {1.0, Colour::hex(0x1c0c14)}});
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    Colour::hex(0xff4b5c).use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return pic;
}

Picture bossBarTrough()
{
    Picture pic(230, 18);
    Pen cr(pic);
    paint::roundedRect(cr, 0, 0, 230, 18, 4);
    Colour::hex(0x0c0508, 0.95).use(cr);
    cairo_fill(cr);
    return pic;
}

// The WARNING banner: `open` 0..1 unrolls it from the middle, `bright` flashes it, `phase` moves
// its hazard stripes. The boss flies in behind it while it shows, so only the lettering is
// solid: the stripes are translucent yellow bars with clear gaps and the band between them a
// light veil.
Picture warningBanner(double open, bool bright, int phase)
{
    const int w = 660, h = 160;
    Picture pic(w, h);
    Pen cr(pic);
    const double half = (w / 2.0 - 10) * open;
    const double cx = w / 2.0;
    for (double y : {14.0, 124.0}) {
        cairo_save(cr);
        cairo_rectangle(cr, cx - half, y, half * 2, 22);
        cairo_clip(cr);
        for (int i = -4; i < 40; ++i) {
            double x = i * 24 + phase * 6;
            paint::polygon(cr, {{x, y + 22}, {x + 12, y + 22}, {x + 24, y}, {x + 12, y}});
            Colour::hex(bright ? 0xffc21f : 0xc89016, bright ? 0.6 : 0.5).use(cr);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        for (double edge : {y, y + 22}) {
            cairo_rectangle(cr, cx - half, edge - 1, half * 2, 2);
            kInk.alpha(0.6).use(cr);
            cairo_fill(cr);
        }
    }
    if (open >= 1.0) {
        cairo_rectangle(cr, cx - half, 38, half * 2, 84);
        cairo_set_source_rgba(cr, bright ? 0.55 : 0.35, 0.02, 0.08, bright ? 0.26 : 0.2);
        cairo_fill(cr);
    }
    if (open > 0.5) {
        double a = std::min(1.0, (open - 0.5) * 2.0);
        // The letters' faces let a little of the boss through; their ink keeps them crisp.
        const double face = 0.78 * a;
        Font::draw(cr, "WARNING", cx, 106, 70, Colour::hex(0xffffff), Font::Align::Centre,
                   3.0 * a, kInk.alpha(a),
                   paint::linear(0, 44, 0, 110,
                                 {{0.0, Colour::hex(bright ? 0xffffff : 0xffb0b8, face)},
                                  {1.0, Colour::hex(bright ? 0xff5a6a : 0xc0283a, face)}}));
    }
    return pic;
}

// The tip hangs from the top edge of the screen; its strip starts below the deepest top panel,
// so the health, score, coins and planes stay readable while it passes. The rows above are
// left clear.
constexpr int kTipClear = 66;
constexpr int kTipStrip = 44;

Picture tipBack()
{
    Picture pic(1280, kTipClear + kTipStrip);
    Pen cr(pic);
    cairo_rectangle(cr, 0, kTipClear, 1280, kTipStrip);
    paint::fill(cr, paint::linear(0, kTipClear, 0, kTipClear + kTipStrip,
                                  {{0.0, Colour::hex(0x0a1020, 0.7)},
                                   {1.0, Colour::hex(0x0a1020, 0.45)}}));
    for (double y : {double(kTipClear), double(kTipClear + kTipStrip - 2)}) {
        cairo_rectangle(cr, 0, y, 1280, 2);
        kPanelEdge.alpha(0.8).use(cr);
        cairo_fill(cr);
    }
    return pic;
}

double keyCap(cairo_t* cr, double x, const std::string& label)
{
    double w = std::max(26.0, Font::textWidth(cr, label, 16) + 14);
    paint::roundedRect(cr, x, kTipClear + 8, w, 28, 5);
    paint::shaded(cr, Colour::hex(0xe8eef8), 1.5, 0.3, 0.25);
    Font::draw(cr, label, x + w / 2, kTipClear + 28, 16, Colour::hex(0x1a2236),
               Font::Align::Centre);
    return x + w + 6;
}

double tipText(cairo_t* cr, double x, const std::string& text)
{
    Font::draw(cr, text, x, kTipClear + 29, 20, Colour::hex(0xffffff), Font::Align::Left, 1.5);
    return x + Font::textWidth(cr, text, 20) + 14;
}

// The first-level tip that scrolls across the top of the screen: the desktop's keys to fly,
// bomb and pause.
Picture screenTip()
{
    Picture pic(1180, kTipClear + kTipStrip);
    Pen cr(pic);
    double x = 10;
    x = keyCap(cr, x, "Arrows");
    x = tipText(cr, x - 4, ": fly");
    x += 40;
    x = keyCap(cr, x, "Space");
    x = tipText(cr, x, "/");
    x = keyCap(cr, x, "Enter");
    x = tipText(cr, x - 4, ": super bomb");
    x += 40;
    x = keyCap(cr, x, "Esc");
    tipText(cr, x - 4, ": pause");
    return pic;
}

// An earned star: gold, lit from the upper left.
Picture star(int size)
{
    Picture pic(size, size);
    Pen cr(pic);
    const double c = size / 2.0, r = size * 0.46;
    paint::star(cr, c, c + 1, r);
    paint::shaded(cr, Colour::hex(0xffc928), size > 40 ? 2.5 : 1.5, 0.5, 0.3);
    paint::star(cr, c, c + 1, r);
    paint::rimLight(cr, size * 0.06, 0.5);
    return pic;
}

// A mark on the statistics score bar: an unlit steel star, so that only the stars earned shine.
Picture starMark(int size)
{
    Picture pic(size, size);
    Pen cr(pic);
    const double c = size / 2.0, r = size * 0.46;
    paint::star(cr, c, c + 1, r);
    paint::shaded(cr, Colour::hex(0x7d879c), 1.5, 0.3, 0.2);
    return pic;
}

} // namespace

// Cells 10 x 17 from '/' (code 47): '/', the digits and ':'.
Picture scoreFont()
{
    const char* chars = "/0123456789:";
    Picture pic(10 * 12, 17);
    Pen cr(pic);
    const paint::Pattern fill =
        paint::linear(0, 2, 0, 15, {{0.0, Colour::hex(0xffffff)}, {1.0, Colour::hex(0xffe07a)}});
    for (int i = 0; i < 12; ++i) {
        std::string ch(1, chars[i]);
        Font::draw(cr, ch, i * 10 + 5, 14.5, 15, Colour::hex(0xffffff), Font::Align::Centre, 1.2,
                   kInk, fill);
    }
    return pic;
}

void writeBattleUiAssets(AssetWriter& out)
{
    AtlasBuilder atlas("UI/BossTips");
    char name[32];
    // Frames 1-8 unroll the banner; 9-32 flash it with moving stripes. Frame 31, which the warning
    // sprite rests on and shows during the pause between the animation and its reverse, is the
    // fully lit banner; flashing frames share pictures by name.
    for (int f = 1; f <= 8; ++f) {
        std::snprintf(name, sizeof name, "Bosstip_%02d.png", f);
        atlas.add(name, warningBanner(f / 8.0, true, f % 4));
    }
    for (int phase = 0; phase < 4; ++phase)
        for (int bright = 0; bright < 2; ++bright) {
            std::snprintf(name, sizeof name, "BosstipFlash%d%d.png", phase, bright);
            atlas.add(name, warningBanner(1.0, bright == 1, phase));
        }
    for (int f = 9; f <= 32; ++f) {
        std::snprintf(name, sizeof name, "Bosstip_%02d.png", f);
        bool bright = f % 2 == 1 || f >= 31;
        char flash[32];
        std::snprintf(flash, sizeof flash, "BosstipFlash%d%d.png", f % 4, bright ? 1 : 0);
        atlas.alias(name, flash);
    }
    atlas.add("GameUI_Left.png", leftPanel());
    atlas.add("GameUI_Center.png", centrePanel());
    atlas.add("GameUI_Right.png", rightPanel());
    atlas.add("HP_New.png", barFill(340, 14, Colour::hex(0x2fe07a), Colour::hex(0xd6ff4a)));
    atlas.add("PlaneCountNew.png", planeCountIcon());
    atlas.add("BombPicNew.png", bombButton());
    atlas.add("BombValueFGNew.png", bombGauge());
    atlas.add("BossHPB.png", bossBarBack());
    atlas.add("BossHPB2.png", bossBarTrough());
    atlas.add("BossHPF.png", barFill(230, 14, Colour::hex(0xff2a3d), Colour::hex(0xff9a3a)));
    atlas.add("ScreenTipBack.png", tipBack(), false);
    atlas.add("ScreenTip.png", screenTip(), false);
    atlas.add("SmallStar.png", starMark(28));
    atlas.add("Star.png", star(92));
    // The boss names also travel with the battle (the level pages carry their own copies).
    for (int b = 1; b <= 5; ++b) {
        std::snprintf(name, sizeof name, "BossName%d.png", b);
        atlas.add(name, bossNamePlate(b));
    }
    atlas.write(out);

    out.png("font/Font17.png", scoreFont());
}

} // namespace assetgen
