// Explosions and the bomb's shock ring. Each explosion is one seeded cloud of fire puffs, smoke
// and debris evaluated at successive times, so its frames follow each other smoothly.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Rng.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

struct Blast {
    int size;
    int puffs;
    int debris;
    // Restarted for every frame, so a given puff or shard keeps its direction and size factor from
    // frame to frame.
    std::uint64_t seed;
    Colour flash;    // colour of the first instant
    double smoke;    // how much smoke is left at the end (0..1)
    bool ring;       // a bright ring leads the fire
};

// Fire colour by heat, 1 white-hot down to 0 cold smoke.
Colour heatColour(double h)
{
    static const Colour stops[] = {Colour::hex(0x3a3434), Colour::hex(0x6b3a2a),
                                   Colour::hex(0xd8402a), Colour::hex(0xff8a24),
                                   Colour::hex(0xffd54a), Colour::hex(0xfffbe8)};
    // Six stops make five intervals. A heat of 0.5 becomes 2.5 and lies halfway from stop 2 to
    // stop 3; the cap of 4 on the index lets heat 1 reach the last stop without reading past it.
    h = std::clamp(h, 0.0, 1.0) * 5.0;
    int i = std::min(4, int(h));
    return stops[i].mix(stops[i + 1], h - i);
}

// Draws the blast at time t in 0..1, with no memory of earlier frames. The random numbers are
// drawn in the same order and number whatever t is; a draw made only at certain times would shift
// all later ones and make the shards jump between frames.
Picture blastFrame(const Blast& b, double t)
{
    Picture pic(b.size, b.size);
    Pen cr(pic);
    const double c = b.size / 2.0;
    const double reach = b.size * 0.46;
    // Growth starts fast and slows: at t = 0.5 it is already 0.75. The fade holds at 1 until 0.55
    // and then falls in a straight line to 0 at t = 1.
    const double grow = 1.0 - (1.0 - t) * (1.0 - t);
    const double radius = reach * (0.25 + 0.75 * grow);
    const double fade = t < 0.55 ? 1.0 : std::max(0.0, 1.0 - (t - 0.55) / 0.45);
    Rng rng(b.seed);

    // Smoke behind the fire, thickening as the fire cools.
    for (int i = 0; i < b.puffs / 2; ++i) {
        double a = rng.uniform() * 2 * M_PI, d = 0.3 + 0.6 * rng.uniform();
        double s = 0.25 + 0.25 * rng.uniform();
        double x = c + std::cos(a) * d * radius * 0.9, y = c + std::sin(a) * d * radius * 0.9 - t * 6;
        double alpha = std::min(1.0, t * 3.0) * (b.smoke + (1 - b.smoke) * fade) * 0.75;
        paint::blob(cr, x, y, s * radius * (0.8 + 0.6 * t), s * radius * (0.8 + 0.6 * t),
                    Colour::hex(0x6a6262, 0.6 * (alpha * fade + alpha * b.smoke * (1 - fade))), 0.45);
    }
    // Fire puffs.
    for (int i = 0; i < b.puffs; ++i) {
        // The square root spreads the puffs evenly over the disc's area; a plain uniform distance
        // would crowd them at the centre.
        double a = rng.uniform() * 2 * M_PI, d = std::sqrt(rng.uniform()) * 0.75;
        double s = 0.28 + 0.3 * rng.uniform();
        double lag = rng.uniform() * 0.25;
        // Puffs cool with time and are cooler farther out; lag delays the cooling. With t 0.5, lag
        // 0.2 and d 0.4 the heat is 1 - 0.5 - 0.14 = 0.36. Values outside 0..1 are left to
        // heatColour to clamp.
        double heat = 1.0 - (t - lag * 0.5) * 1.25 - d * 0.35;
        double x = c + std::cos(a) * d * radius, y = c + std::sin(a) * d * radius;
        double r = s * radius * (0.55 + 0.45 * grow);
        Colour col = heatColour(heat);
        double alpha = fade * (heat > 0.1 ? 1.0 : 0.7);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        paint::fill(cr, paint::radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r,
                                      {{0.0, col.lighter(0.35).alpha(alpha)},
                                       {0.65, col.alpha(alpha)},
                                       {1.0, col.darker(0.25).alpha(0.0)}}));
    }
    // The first flash.
    if (t < 0.45) {
        double f = 1.0 - t / 0.45;
        paint::glow(cr, c, c, reach * (0.5 + 0.5 * t), b.flash.alpha(f * 0.9), 0.2);
        paint::glow(cr, c, c, reach * 0.35, Colour::hex(0xffffff, f), 0.3);
    }
    if (b.ring && t < 0.7) {
        double f = 1.0 - t / 0.7;
        // The ring starts at 0.3 of the reach against the fire's 0.25 and both head for 1, so it
        // stays ahead while it thins from 5.5 toward 1.5 px.
        cairo_arc(cr, c, c, reach * (0.3 + 0.7 * grow), 0, 2 * M_PI);
        b.flash.lighter(0.5).alpha(f).use(cr);
        cairo_set_line_width(cr, 1.5 + 4 * f);
        cairo_stroke(cr);
    }
    // Debris: dark shards with glowing trails flying outward.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < b.debris; ++i) {
        double a = rng.uniform() * 2 * M_PI, speed = 0.55 + 0.45 * rng.uniform();
        double spin = rng.uniform() * 6.0;
        double d = reach * (0.15 + 0.85 * speed * grow);
        // The t squared term makes the shards sag, by up to 8 px, as y runs down.
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d + t * t * 8;
        double life = std::max(0.0, 1.0 - t * 1.1);
        if (life <= 0)
            continue;
        double back = 6 + 10 * speed;
        cairo_move_to(cr, x - std::cos(a) * back, y - std::sin(a) * back);
        cairo_line_to(cr, x, y);
        Colour::hex(0xffb040, 0.8 * life).use(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, spin + t * 8);
        double s = 2.5 + 2.0 * speed;
        paint::polygon(cr, {{-s, -s * 0.6}, {s, -s * 0.2}, {-s * 0.2, s}});
        Colour::hex(0x2a2426, life).use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return pic;
}

void addBlast(AtlasBuilder& atlas, const char* pattern, const Blast& b, int frames)
{
    char name[32];
    for (int f = 1; f <= frames; ++f) {
        std::snprintf(name, sizeof name, pattern, f);
        // Frames are sampled at the middle of their slots: eight frames run from t = 0.0625 to
        // 0.9375, which avoids the fully faded fire at t = 1.
        atlas.add(name, blastFrame(b, (f - 0.5) / frames));
    }
}

Picture shockRing()
{
    const int size = 160;
    Picture pic(size, size);
    Pen cr(pic);
    const double c = size / 2.0;
    // Offsets are fractions of the 80 px radius: the white crest lies at 72 px, and alpha is back
    // to 0 where the circle touches the picture's edge.
    paint::cover(cr, paint::radial(c, c, 0, c, c, c,
                                   {{0.0, {0.6, 0.9, 1.0, 0.0}},
                                    {0.62, {0.6, 0.9, 1.0, 0.08}},
                                    {0.84, {0.75, 0.95, 1.0, 0.7}},
                                    {0.9, {1.0, 1.0, 1.0, 1.0}},
                                    {0.95, {0.7, 0.9, 1.0, 0.5}},
                                    {1.0, {0.6, 0.9, 1.0, 0.0}}}));
    return pic;
}

} // namespace

void writeEffectAssets(AssetWriter& out)
{
    // The bomb's atlas is also its batch texture: blasts and the ring share it.
    AtlasBuilder bomb("effect/Effect");
    const Blast bombBlast{160, 26, 10, 41, Colour::hex(0xfff4c0), 0.2, true};
    // Eight frames at 0.1 s fit inside the ring's 0.8 s life.
    addBlast(bomb, "Explode04%02d.png", bombBlast, 8);
    bomb.add("Round01.png", shockRing());
    bomb.write(out);

    AtlasBuilder effects("effect/Effect01");
    // No ring here, and more smoke left at the end than in the other two blasts.
    const Blast enemyBlast{144, 22, 14, 17, Colour::hex(0xffe7a0), 0.5, false};
    addBlast(effects, "Explode01%02d.png", enemyBlast, 12);
    const Blast playerBlast{192, 30, 18, 29, Colour::hex(0xbff4ff), 0.4, true};
    addBlast(effects, "Explode03%02d.png", playerBlast, 10);
    effects.write(out);
}

} // namespace assetgen
