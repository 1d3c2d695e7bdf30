#pragma once

#include "tools/assetgen/Colour.h"

#include <cairo.h>
#include <initializer_list>
#include <vector>

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

// Path and fill helpers shared by every drawing. The house style: flat shapes with soft
// gradients, a dark outline of about 2 px, light from the upper left.
namespace paint {

// Closed polygon through the points.
void polygon(cairo_t* cr, const std::vector<Pt>& pts);
// A shape symmetric about x = cx: `half` runs down the right-hand side (x offsets from cx); the
// left side is its mirror image.
void mirrored(cairo_t* cr, double cx, const std::vector<Pt>& half);
// Closed smooth curve through the points (Catmull-Rom turned into Bezier segments).
void smoothClosed(cairo_t* cr, const std::vector<Pt>& pts, double tension = 0.5);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A five-pointed star, point up, reaching `r` from its centre (the inner corners at 0.45 r).
void star(cairo_t* cr, double cx, double cy, double r);

// Linear gradient lit from the upper left across the given box.
cairo_pattern_t* litGradient(const Colour& base, double x0, double y0, double x1, double y1,
                             double light = 0.35, double shade = 0.3);
// Fills the current path with the base colour lit from the upper left over its extents,
// outlined in ink (the outline sits outside the fill). Keeps nothing of the path.
void shaded(cairo_t* cr, const Colour& base, double outline = 2.0, double light = 0.35,
            double shade = 0.3);
// Fills the current path flat and outlines it.
void flat(cairo_t* cr, const Colour& base, double outline = 2.0);
// Outline only (with the given width outside the path) then keeps the path for a fill.
void outlinePreserve(cairo_t* cr, double outline, const Colour& ink = kInk);
// A soft highlight stroke along the current path's upper-left edge: clip to the path and stroke
// a light band; keeps nothing.
void rimLight(cairo_t* cr, double width, double alpha = 0.45);

// A Cairo pattern that lets go of itself at the end of its scope, so that a gradient can be made
// in the very call that uses it.
class Pattern {
public:
    explicit Pattern(cairo_pattern_t* made) : pattern(made) {}
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    ~Pattern() { cairo_pattern_destroy(pattern); }
    operator cairo_pattern_t*() const { return pattern; }

private:
    cairo_pattern_t* pattern;
};

// One colour of a gradient and where it sits along it (0..1).
struct Stop {
    double at;
    Colour colour;
};

Pattern linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
Pattern radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
               std::initializer_list<Stop> stops);
Pattern solid(const Colour& c);

// Fills the current path with the source; keeps nothing of the path.
void fill(cairo_t* cr, cairo_pattern_t* source);
// Covers the whole picture with the source: the washes behind screens and cards.
void cover(cairo_t* cr, cairo_pattern_t* source);
// Fills the current path with the source (a gradient) and outlines it.
void flat(cairo_t* cr, cairo_pattern_t* source, double outline = 2.0);
// Strokes the current path `width` px wide in the colour over an ink stroke `inkWidth` px wide,
// so that a bare line (a shackle, a tick, a bracket) has the outline every shape has.
void inkedStroke(cairo_t* cr, const Colour& colour, double width, double inkWidth);

// Radial glow: colour at the centre fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Colour& c, double innerStop = 0.0);
// Soft elliptic blob (clouds, shadows).
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c,
          double hardness = 0.4);

} // namespace paint
} // namespace assetgen
