/*
 * Builds Cairo paths and paints them. The shape functions only append to the context's current
 * path, so several can be combined before one painting call fills or strokes the result. Outlined
 * fills lay the ink down first and cover its inner half with the fill. Lighting is measured in
 * device pixels, while the gradients passed in by callers follow the transform in force when they
 * are set as the source.
 */
#include "tools/assetgen/Paint.h"

#include <cmath>

namespace assetgen::paint {

void polygon(cairo_t* cr, const std::vector<Pt>& pts)
{
    if (pts.empty())
        return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void mirrored(cairo_t* cr, double cx, const std::vector<Pt>& half)
{
    std::vector<Pt> pts;
    pts.reserve(half.size() * 2);
    for (const Pt& p : half)
        pts.push_back({cx + p.x, p.y});
    // Walks back up the left side so the points form one loop. Points on the axis are skipped, as
    // they are already there: offsets (0,0), (5,3), (0,8) with cx = 10 give (10,0), (15,3),
    // (10,8), (5,3).
    for (auto it = half.rbegin(); it != half.rend(); ++it)
        if (it->x != 0.0)
            pts.push_back({cx - it->x, it->y});
    polygon(cr, pts);
}

void smoothClosed(cairo_t* cr, const std::vector<Pt>& pts, double tension)
{
    const std::size_t n = pts.size();
    if (n < 3) {
        polygon(cr, pts);
        return;
    }
    // Wraps the index round the loop. The remainder of a negative number is negative in C++, hence
    // the added n: with four points, -1 becomes 3.
    auto at = [&](long i) { return pts[static_cast<std::size_t>((i % long(n) + long(n)) % long(n))]; };
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (long i = 0; i < long(n); ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each control point lies tension / 3 of the way along the chord between its point's
        // neighbours; the default 0.5 gives one sixth, the usual Catmull-Rom conversion.
        double k = tension / 3.0 * 2.0;
        Pt c1{p1.x + (p2.x - p0.x) * k / 2.0, p1.y + (p2.y - p0.y) * k / 2.0};
        Pt c2{p2.x - (p3.x - p1.x) * k / 2.0, p2.y - (p3.y - p1.y) * k / 2.0};
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Keeps opposite corners from overlapping: a 40 x 10 box asked for r = 8 gets 5.
    r = std::min(r, std::min(w, h) / 2.0);
    // Without a new sub-path, the first arc would be joined by a line to whatever point came
    // before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double r)
{
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = i % 2 ? r * 0.45 : r;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    polygon(cr, pts);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    if (rx <= 0 || ry <= 0)
        return;
    // The scale applies only while the path is built. Restoring keeps the path but drops the
    // scale, so a later stroke has an even width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

cairo_pattern_t* litGradient(const Colour& base, double x0, double y0, double x1, double y1,
                             double light, double shade)
{
    // The caller owns the returned pattern and must destroy it.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    base.lighter(light).addStop(p, 0.0);
    base.addStop(p, 0.45);
    base.darker(shade).addStop(p, 1.0);
    return p;
}

void outlinePreserve(cairo_t* cr, double outline, const Colour& ink)
{
    if (outline <= 0)
        return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    ink.use(cr);
    // A stroke is centred on the path, so twice the width leaves `outline` pixels outside once an
    // opaque fill covers the inner half.
    cairo_set_line_width(cr, outline * 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

void shaded(cairo_t* cr, const Colour& base, double outline, double light, double shade)
{
    // Shading and outline work in device pixels, so a mirrored or scaled drawing is still lit
    // from the upper left and keeps a 2 px outline.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    outlinePreserve(cr, outline);
    double d = std::max(x1 - x0, y1 - y0);
    // Taking the longer side for both directions keeps the light at one angle whatever the
    // proportions: a 100 x 50 box at the origin gets an axis from (0,0) to (70,100).
    cairo_pattern_t* p = litGradient(base, x0, y0, x0 + d * 0.7, y0 + d, light, shade);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference until the restore, so only ours is dropped here.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void flat(cairo_t* cr, const Colour& base, double outline)
{
    outlinePreserve(cr, outline);
    base.use(cr);
    cairo_fill(cr);
}

void flat(cairo_t* cr, cairo_pattern_t* source, double outline)
{
    outlinePreserve(cr, outline);
    fill(cr, source);
}

void inkedStroke(cairo_t* cr, const Colour& colour, double width, double inkWidth)
{
    // Ink shows by (inkWidth - width) / 2 on each side: widths 4 and 8 leave 2.
    kInk.use(cr);
    cairo_set_line_width(cr, inkWidth);
    cairo_stroke_preserve(cr);
    colour.use(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void rimLight(cairo_t* cr, double width, double alpha)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip_preserve(cr);
    // A band inside the edge that is bright on the upper left and gone by the middle.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    // The clip hides the outer half of the stroke, leaving a band `width` pixels wide inside the
    // edge.
    cairo_set_line_width(cr, width * 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    cairo_new_path(cr);
}

namespace {

Pattern withStops(cairo_pattern_t* p, std::initializer_list<Stop> stops)
{
    for (const Stop& s : stops)
        s.colour.addStop(p, s.at);
    // Pattern can be neither copied nor moved, so it must be built directly in the return
    // statement; it takes over the reference.
    return Pattern(p);
}

} // namespace

Pattern linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops)
{
    return withStops(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

Pattern radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
               std::initializer_list<Stop> stops)
{
    return withStops(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

Pattern solid(const Colour& c) { return Pattern(cairo_pattern_create_rgba(c.r, c.g, c.b, c.a)); }

void fill(cairo_t* cr, cairo_pattern_t* source)
{
    cairo_set_source(cr, source);
    cairo_fill(cr);
}

void cover(cairo_t* cr, cairo_pattern_t* source)
{
    cairo_set_source(cr, source);
    // Ignores the current path, but still respects the clip.
    cairo_paint(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Colour& c, double innerStop)
{
    if (r <= 0)
        return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    c.addStop(p, 0.0);
    if (innerStop > 0)
        c.addStop(p, innerStop);
    // A weaker stop 45% of the way from innerStop to the rim gives a quick fall and a long faint
    // tail; innerStop 0.2 puts it at 0.56.
    c.alpha(c.a * 0.35).addStop(p, innerStop + (1.0 - innerStop) * 0.45);
    c.alpha(0).addStop(p, 1.0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c, double hardness)
{
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // A unit circle's gradient, stretched by the scale into an ellipse. Colour holds steady up to
    // `hardness`: at 0.4 with rx = 50, for 20 units sideways.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    c.addStop(p, 0.0);
    c.addStop(p, hardness);
    c.alpha(0).addStop(p, 1.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

} // namespace assetgen::paint
