#pragma once

#include <algorithm>
#include <cairo.h>

namespace assetgen {

// A straight-alpha colour with channels in 0..1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Colour hex(unsigned rgb, double alpha = 1.0)
    {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    Colour mix(const Colour& o, double t) const
    {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Colour darker(double t) const { return mix({0, 0, 0, a}, t); }
    Colour alpha(double na) const { return {r, g, b, na}; }
    // Pulls the colour toward its own grey: the background uses this to stay behind the action.
    Colour muted(double t) const
    {
        double grey = 0.3 * r + 0.59 * g + 0.11 * b;
        return mix({grey, grey, grey, a}, t);
    }

    void use(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
    void addStop(cairo_pattern_t* p, double offset) const
    {
        cairo_pattern_add_color_stop_rgba(p, offset, r, g, b, a);
    }
};

// The one outline colour of every sprite: a deep ink blue reads better than black on bright art.
inline constexpr Colour kInk = Colour::hex(0x141826);

} // namespace assetgen
