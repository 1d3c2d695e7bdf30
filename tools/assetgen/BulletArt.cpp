// Bullets, drawn pointing up (the game turns them to their heading). The player's shots are cool
// energy bolts (cyan, blue, green, white-gold); shots only enemies fire are pink, red, orange and
// violet orbs. The game tints every enemy shot warm, which darkens blues and greens, so each
// shot an enemy can fire has a large pale core and a dark rim: the core stays bright under the
// tint on the dark maps and the rim outlines it on the lighter ones.

#include "tools/assetgen/Art.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Paint.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen {
namespace {

// A glowing energy bolt: halo, a dark-rimmed capsule whose head is nearly white, fading tail.
Picture bolt(int w, int h, const Colour& c)
{
    Picture pic(w, h);
    Pen cr(pic);
    const double cx = w / 2.0;
    paint::blob(cr, cx, h * 0.45, w * 0.5, h * 0.5, c.alpha(0.45), 0.2);
    // Tapered tail toward the bottom.
    cairo_move_to(cr, cx, h - 1.0);
    cairo_curve_to(cr, cx - w * 0.1, h * 0.7, cx - w * 0.32, h * 0.45, cx - w * 0.3, h * 0.28);
    cairo_curve_to(cr, cx - w * 0.28, h * 0.08, cx + w * 0.28, h * 0.08, cx + w * 0.3, h * 0.28);
    cairo_curve_to(cr, cx + w * 0.32, h * 0.45, cx + w * 0.1, h * 0.7, cx, h - 1.0);
    cairo_close_path(cr);
    cairo_set_source(cr, paint::linear(0, 0, 0, h,
                                       {{0.0, kInk.alpha(0.9)}, {0.5, kInk.alpha(0.7)},
                                        {0.8, kInk.alpha(0.0)}}));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke_preserve(cr);
    paint::fill(cr, paint::linear(0, 0, 0, h,
                                  {{0.0, c.lighter(0.85)},
                                   {0.4, c.lighter(0.6)},
                                   {0.7, c},
                                   {1.0, c.alpha(0.0)}}));
    paint::blob(cr, cx, h * 0.3, w * 0.22, h * 0.22, Colour::hex(0xffffff), 0.7);
    return pic;
}

// A laser segment: a straight band with a wide white core between dark edges, whose ends fade,
// so that consecutive segments join into one beam.
Picture beam(int w, int h, const Colour& c)
{
    Picture pic(w, h);
    Pen cr(pic);
    const Colour white = Colour::hex(0xffffff);
    const paint::Pattern across = paint::linear(0, 0, w, 0,
                                                {{0.0, c.alpha(0.0)},
                                                 {0.14, c.alpha(0.55)},
                                                 {0.22, kInk.alpha(0.85)},
                                                 {0.3, c.lighter(0.5)},
                                                 {0.4, white},
                                                 {0.6, white},
                                                 {0.7, c.lighter(0.5)},
                                                 {0.78, kInk.alpha(0.85)},
                                                 {0.86, c.alpha(0.55)},
                                                 {1.0, c.alpha(0.0)}});
    const paint::Pattern along = paint::linear(0, 0, 0, h,
                                               {{0.0, {0, 0, 0, 0.0}},
                                                {0.15, {0, 0, 0, 1.0}},
                                                {0.85, {0, 0, 0, 1.0}},
                                                {1.0, {0, 0, 0, 0.0}}});
    cairo_set_source(cr, across);
    cairo_mask(cr, along);
    return pic;
}

// An enemy orb: a coloured halo, a dark rim round a thin saturated ring, and a large pale core
// with a white centre.
Picture orb(int size, const Colour& c)
{
    Picture pic(size, size);
    Pen cr(pic);
    const double r = size / 2.0;
    paint::glow(cr, r, r, r, c.alpha(0.9));
    paint::ellipse(cr, r, r, r * 0.72, r * 0.72);
    Colour::hex(0x1a0812).use(cr);
    cairo_fill(cr);
    paint::ellipse(cr, r, r, r * 0.58, r * 0.58);
    c.use(cr);
    cairo_fill(cr);
    paint::ellipse(cr, r, r, r * 0.48, r * 0.48);
    paint::fill(cr, paint::radial(r - r * 0.1, r - r * 0.1, 0, r, r, r * 0.48,
                                  {{0.0, Colour::hex(0xffffff)},
                                   {0.55, c.lighter(0.9)},
                                   {1.0, c.lighter(0.7)}}));
    return pic;
}

// A plasma ball with a short comet tail: the heavy shot.
Picture plasma(int w, int h, const Colour& c)
{
    Picture pic(w, h);
    Pen cr(pic);
    const double cx = w / 2.0, cy = w / 2.0 + 1;
    paint::blob(cr, cx, h * 0.55, w * 0.35, h * 0.45, c.alpha(0.5), 0.1);
    paint::glow(cr, cx, cy, w * 0.5, c);
    paint::ellipse(cr, cx, cy, w * 0.36, w * 0.36);
    kInk.alpha(0.9).use(cr);
    cairo_fill(cr);
    paint::ellipse(cr, cx, cy, w * 0.29, w * 0.29);
    c.lighter(0.75).use(cr);
    cairo_fill(cr);
    paint::ellipse(cr, cx - 1, cy - 1, w * 0.18, w * 0.18);
    Colour::hex(0xffffff).use(cr);
    cairo_fill(cr);
    return pic;
}

// The missile body shared by the rocket frames and the enemy homing missile.
void missile(cairo_t* cr, double w, double h, const Colour& body, const Colour& tip,
             double flame, double flicker)
{
    const double cx = w / 2.0;
    const double bodyEnd = h - flame;
    if (flame > 0) {
        paint::blob(cr, cx, bodyEnd + flame * 0.45, w * 0.3, flame * (0.5 + 0.15 * flicker),
                    Colour::hex(0xff9a2e, 0.9), 0.2);
        paint::blob(cr, cx, bodyEnd + flame * 0.25, w * 0.14, flame * (0.28 + 0.1 * flicker),
                    Colour::hex(0xfff2c0), 0.4);
    }
    // Fins.
    paint::polygon(cr, {{cx - w * 0.18, bodyEnd - h * 0.2}, {cx - w * 0.46, bodyEnd - 1},
                        {cx - w * 0.18, bodyEnd - 2}});
    paint::flat(cr, tip, 1.2);
    paint::polygon(cr, {{cx + w * 0.18, bodyEnd - h * 0.2}, {cx + w * 0.46, bodyEnd - 1},
                        {cx + w * 0.18, bodyEnd - 2}});
    paint::flat(cr, tip, 1.2);
    paint::roundedRect(cr, cx - w * 0.18, 3, w * 0.36, bodyEnd - 3, w * 0.18);
    paint::shaded(cr, body, 1.2, 0.5);
    paint::roundedRect(cr, cx - w * 0.18, 3, w * 0.36, h * 0.18, w * 0.18);
    tip.use(cr);
    cairo_fill(cr);
}

Picture rocketFrame(int frame)
{
    const int w = 16, h = 46;
    Picture pic(w, h);
    Pen cr(pic);
    const double flicker[4] = {0.0, 1.0, 0.4, 0.8};
    missile(cr, w, h, Colour::hex(0xf8fafd), Colour::hex(0x2f7fe3), 14, flicker[frame % 4]);
    return pic;
}

Picture homingMissile()
{
    const int w = 20, h = 44;
    Picture pic(w, h);
    Pen cr(pic);
    paint::glow(cr, w / 2.0, h * 0.4, w * 0.5, Colour::hex(0xff2a55, 0.6));
    // A pale body with a red nose and fins, so the tinted missile stays light in its dark ink.
    missile(cr, w, h, Colour::hex(0xfff4f4), Colour::hex(0xd0263c), 12, 0.6);
    paint::glow(cr, w / 2.0, 7, 4, Colour::hex(0xffffff));
    return pic;
}

// Hit sparks: a flash, a widening ring and rays, over `frames` frames.
Picture spark(int frame, int frames, const Colour& c)
{
    const int size = 96;
    Picture pic(size, size);
    Pen cr(pic);
    const double t = (frame + 0.5) / frames, c0 = size / 2.0;
    const double fade = 1.0 - t;
    paint::glow(cr, c0, c0, 18 + 22 * t, c.alpha(0.9 * fade));
    paint::glow(cr, c0, c0, 12 * (1.0 - t * 0.8), Colour::hex(0xffffff, fade));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4.0 + (i % 2) * 0.2;
        double inner = 8 + 30 * t, outer = inner + (i % 2 ? 10 : 18) * (1.0 - t * 0.5);
        cairo_move_to(cr, c0 + std::cos(a) * inner, c0 + std::sin(a) * inner);
        cairo_line_to(cr, c0 + std::cos(a) * outer, c0 + std::sin(a) * outer);
        c.lighter(0.5).alpha(fade).use(cr);
        cairo_set_line_width(cr, 5 * (1.0 - t * 0.6));
        cairo_stroke(cr);
    }
    cairo_arc(cr, c0, c0, 10 + 34 * t, 0, 2 * M_PI);
    c.alpha(0.8 * fade).use(cr);
    cairo_set_line_width(cr, 3.0 * fade + 0.5);
    cairo_stroke(cr);
    return pic;
}

std::string bulletName(int picture, int frame)
{
    char s[32];
    std::snprintf(s, sizeof s, "Bullet%02d_%02d.png", picture, frame);
    return s;
}

// The smoke-and-fire trail of homing rockets: an emitter described as a property list. The keys
// are documented in README.md.
std::string trailPlist()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>textureFileName</key><string>fire.png</string>
    <key>maxParticles</key><integer>80</integer>
    <key>duration</key><real>-1</real>
    <key>emissionRate</key><real>60</real>
    <key>lifetime</key><real>0.5</real>
    <key>lifetimeVariance</key><real>0.15</real>
    <key>speed</key><real>25</real>
    <key>speedVariance</key><real>10</real>
    <key>angle</key><real>270</real>
    <key>angleVariance</key><real>25</real>
    <key>gravity</key><string>{0,0}</string>
    <key>positionVariance</key><string>{2,2}</string>
    <key>startSize</key><real>14</real>
    <key>startSizeVariance</key><real>4</real>
    <key>endSize</key><real>34</real>
    <key>endSizeVariance</key><real>8</real>
    <key>startColour</key><string>{1,0.75,0.35,0.9}</string>
    <key>startColourVariance</key><string>{0,0.1,0.1,0.1}</string>
    <key>endColour</key><string>{0.45,0.12,0.08,0}</string>
    <key>endColourVariance</key><string>{0,0,0,0}</string>
    <key>blend</key><string>additive</string>
    <key>positionType</key><string>free</string>
</dict>
</plist>
)";
}

Picture fireTexture()
{
    Picture pic(32, 32);
    Pen cr(pic);
    paint::blob(cr, 16, 16, 16, 16, Colour::hex(0xffffff), 0.15);
    return pic;
}

} // namespace

Picture bulletPicture(int number)
{
    switch (number) {
    // Player shots (1-8 are also used by some boss patterns).
    case 1: return bolt(14, 30, Colour::hex(0xffd447));
    case 2: return beam(16, 80, Colour::hex(0x3fd8ff));
    case 3: return bolt(12, 44, Colour::hex(0x7fb2ff));
    case 4: return beam(12, 56, Colour::hex(0x5cff8a));
    case 5: return plasma(24, 38, Colour::hex(0xffc23a));
    case 6: return bolt(14, 32, Colour::hex(0x42e8ff));
    case 7: return bolt(16, 36, Colour::hex(0x8a8cff));
    case 8: return bolt(10, 40, Colour::hex(0x74ff9e));
    case 24: return rocketFrame(0);
    // Enemy-only shots.
    case 0: return homingMissile();
    case 11: return beam(24, 90, Colour::hex(0xff2fa0));
    case 12: return orb(24, Colour::hex(0xff7a1a));
    case 14: return orb(22, Colour::hex(0xff3d9a));
    case 16: return orb(20, Colour::hex(0xc23dff));
    case 21: return orb(22, Colour::hex(0xff2a3d));
    // The default picture, for any number without frames of its own.
    default: return orb(18, Colour::hex(0xffb020));
    }
}

void writeBulletAssets(AssetWriter& out)
{
    AtlasBuilder atlas("bullet/Bullet");
    for (int number : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 16, 21, 22})
        atlas.add(bulletName(number, 1), bulletPicture(number));
    // The rocket's flame flickers over four frames.
    for (int f = 1; f <= 4; ++f)
        atlas.add(bulletName(24, f), rocketFrame(f - 1));
    char name[32];
    for (int f = 1; f <= 7; ++f) {
        std::snprintf(name, sizeof name, "hit01%02d.png", f);
        atlas.add(name, spark(f - 1, 7, Colour::hex(0x58e6ff)));
        std::snprintf(name, sizeof name, "hit02%02d.png", f);
        atlas.add(name, spark(f - 1, 7, Colour::hex(0xffb43a)));
    }
    atlas.write(out);

    out.png("bullet/fire.png", fireTexture());
    out.text("bullet/TrackBall02.plist", trailPlist());
}

} // namespace assetgen
