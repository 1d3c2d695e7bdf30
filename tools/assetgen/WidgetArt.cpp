// The pictures of the widget screens: the one button style (titled buttons, arrows, close and
// pause buttons, each normal, pressed and, for titled buttons, disabled), the dialog boxes, the
// coin, slider and check-box pieces, the statistics score bar, the hangar's price tag, and the
// glow, radar ring and spark behind the hangar's plane. Buttons carry no words: the screens
// write their titles over them.

#include "tools/assetgen/Art.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Font.h"
#include "tools/assetgen/Paint.h"

#include <cmath>
#include <functional>
#include <vector>

namespace assetgen {
namespace {

// The family's colours: a bright blue for everything pressable, dark navy for what holds text,
// a light-blue edge on panels, gold for coins and numbers.
const Colour kButtonBlue = Colour::hex(0x2f8bff);
const Colour kCloseRed = Colour::hex(0xf0464e);
const Colour kDisabledGrey = Colour::hex(0x8d96a8);
const Colour kNavyTop = Colour::hex(0x27375f);
const Colour kNavyBottom = Colour::hex(0x111a30);
const Colour kEdge = Colour::hex(0x4fd2ff);
const Colour kGold = Colour::hex(0xf6b622);
const Colour kIconWhite = Colour::hex(0xffffff);

enum class Look { Normal, Pressed, Disabled };

// A closed outline of the button, moved down by `dy` (the face rides on its lip).
using Shape = std::function<void(cairo_t*, double dy)>;

Shape roundedShape(double x, double y, double w, double h, double r)
{
    return [=](cairo_t* cr, double dy) { paint::roundedRect(cr, x, y + dy, w, h, r); };
}

// A thin band just inside one edge of the shape: the shape minus itself moved by `shift`
// (positive: the band runs along the top; negative: along the bottom).
void edgeBand(cairo_t* cr, const Shape& shape, double dy, double shift, cairo_pattern_t* source)
{
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr, dy);
    cairo_clip(cr);
    cairo_new_path(cr);
    shape(cr, dy);
    shape(cr, dy + shift);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source(cr, source);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The face of a button: a rounded box or a disc. Its path can be moved down by `dy` (the face
// rides on its lip, and sinks onto it when pressed).
struct Face {
    bool round = false;
    double left = 0, top = 0, w = 0, h = 0, r = 0;

    static Face box(double x, double y, double w, double h, double r) { return {false, x, y, w, h, r}; }
    static Face disc(double cx, double cy, double r)
    {
        return {true, cx - r, cy - r, 2 * r, 2 * r, r};
    }
    Shape shape() const
    {
        const Face f = *this;
        return [f](cairo_t* cr, double dy) {
            if (f.round)
                paint::ellipse(cr, f.left + f.r, f.top + f.r + dy, f.r, f.r);
            else
                paint::roundedRect(cr, f.left, f.top + dy, f.w, f.h, f.r);
        };
    }
    // The glossy highlight over the upper part of the face.
    void gloss(cairo_t* cr) const
    {
        if (round)
            paint::ellipse(cr, left + w * 0.5, top + h * 0.3, w * 0.36, h * 0.2);
        else
            paint::roundedRect(cr, left + 5, top + 3, w - 10, h * 0.44, std::max(2.0, r - 4));
    }
};

// The one button style of the game. The face sits on a darker lip `lip` px deep; pressed, the
// face is pushed down onto the lip, darker, with a shadow along its top; disabled, it is grey.
// The light comes from the upper left: a gloss on the upper part of the face, a bright top edge
// that fades to the right, a soft spot of light in the upper-left corner.
void buttonBody(cairo_t* cr, const Face& f, double lip, Look look, const Colour& hue)
{
    const Shape shape = f.shape();
    const Colour base = look == Look::Disabled ? kDisabledGrey
                        : look == Look::Pressed ? hue.darker(0.22)
                                                : hue;
    const double dy = look == Look::Pressed ? lip : 0.0;
    const double top = f.top, bottom = f.top + f.h, left = f.left, right = f.left + f.w;

    // Ink round the whole button (face and lip), then the lip, then the face over both.
    cairo_new_path(cr);
    shape(cr, dy);
    if (look != Look::Pressed)
        shape(cr, lip);
    kInk.use(cr);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (look != Look::Pressed) {
        shape(cr, lip);
        base.darker(0.45).use(cr);
        cairo_fill(cr);
    }

    shape(cr, dy);
    paint::fill(cr, paint::linear(0, top + dy, 0, bottom + dy,
                                  {{0.0, base.lighter(look == Look::Pressed ? 0.08 : 0.2)},
                                   {0.5, base},
                                   {1.0, base.darker(0.12)}}));

    if (look == Look::Pressed) {
        // Pushed in: the rim above throws a shadow onto the face.
        edgeBand(cr, shape, dy, 4.0,
                 paint::linear(0, top + dy, 0, top + dy + 6,
                               {{0.0, {0.02, 0.04, 0.12, 0.5}}, {1.0, {0.02, 0.04, 0.12, 0.2}}}));
        return;
    }

    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr, 0);
    cairo_clip(cr);
    // Light from the upper left.
    paint::blob(cr, left + std::min(f.w, f.h) * 0.35, top + f.h * 0.2, std::min(f.w, f.h) * 0.8,
                f.h * 0.7, Colour::hex(0xffffff, look == Look::Disabled ? 0.1 : 0.22), 0.1);
    f.gloss(cr);
    const double g = look == Look::Disabled ? 0.14 : 0.3;
    paint::fill(cr, paint::linear(0, top, 0, top + f.h * 0.5,
                                  {{0.0, {1, 1, 1, g}}, {1.0, {1, 1, 1, g * 0.2}}}));
    cairo_restore(cr);

    // The light top edge, brightest at the left.
    const double a = look == Look::Disabled ? 0.45 : 0.9;
    edgeBand(cr, shape, 0, 2.5,
             paint::linear(left, 0, right, 0, {{0.0, {1, 1, 1, a}}, {1.0, {1, 1, 1, a * 0.4}}}));
    // A quiet shade along the bottom of the face.
    edgeBand(cr, shape, 0, -3.0, paint::solid({0.02, 0.05, 0.16, 0.2}));
}

// A white symbol on a button face: ink outline, a small shadow below, shifted with the face.
void buttonIcon(cairo_t* cr, const std::function<void(cairo_t*)>& path, Look look, double dy)
{
    const Colour fill = look == Look::Disabled ? Colour::hex(0xd3d8e2)
                        : look == Look::Pressed ? Colour::hex(0xdce8f7)
                                                : kIconWhite;
    cairo_save(cr);
    cairo_translate(cr, 1.0, dy + 2.0);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source_rgba(cr, 0.02, 0.05, 0.16, 0.35);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    cairo_new_path(cr);
    path(cr);
    paint::flat(cr, paint::linear(0, -20, 0, 60, {{0.0, fill}, {1.0, fill.darker(0.08)}}));
    cairo_restore(cr);
}

// A button carrying a white symbol, which sinks with the face when the button is pressed.
Picture iconButton(int w, int h, const Face& face, double lip, const Colour& hue, Look look,
                   const std::function<void(cairo_t*)>& symbol)
{
    Picture pic(w, h);
    Pen cr(pic);
    buttonBody(cr, face, lip, look, hue);
    buttonIcon(cr, symbol, look, look == Look::Pressed ? lip : 0.0);
    return pic;
}

// 240 x 72: the face is 234 x 61 on a 5 px lip, inside a 2 px ink outline.
Picture titledButton(Look look)
{
    Picture pic(240, 72);
    Pen cr(pic);
    buttonBody(cr, Face::box(3, 3, 234, 61, 20), 5, look, kButtonBlue);
    return pic;
}

// 72 x 110, a tall button with a chevron pointing left (`dir` -1) or right (+1).
Picture arrowButton(int dir, Look look)
{
    const double cx = 36 + dir * 3, cy = 52;
    return iconButton(72, 110, Face::box(3, 3, 66, 99, 18), 5, kButtonBlue, look, [&](cairo_t* c) {
        // A thick chevron with rounded tips, its point on the side it points to.
        const double s = dir;
        paint::polygon(c, {{cx + s * 15, cy},
                           {cx - s * 7, cy - 27},
                           {cx - s * 19, cy - 17},
                           {cx - s * 4, cy},
                           {cx - s * 19, cy + 17},
                           {cx - s * 7, cy + 27}});
    });
}

// 64 x 64, a round red button with a white cross.
Picture closeButton(Look look)
{
    const double cx = 32, cy = 29.5;
    return iconButton(64, 64, Face::disc(cx, cy, 26.5), 4.5, kCloseRed, look, [&](cairo_t* c) {
        // A plus sign turned by 45 degrees, as one outline so the ink does not cross it.
        const double a = 15.5, t = 4.6;
        const Pt plus[] = {{t, -a}, {t, -t},  {a, -t},  {a, t},   {t, t},   {t, a},
                           {-t, a}, {-t, t},  {-a, t},  {-a, -t}, {-t, -t}, {-t, -a}};
        const double k = std::sqrt(0.5);
        std::vector<Pt> pts;
        for (const Pt& q : plus)
            pts.push_back({cx + (q.x - q.y) * k, cy + (q.x + q.y) * k});
        paint::polygon(c, pts);
    });
}

// 80 x 80, the round battle pause button with two bars.
Picture stopButton(Look look)
{
    const double cx = 40, cy = 37;
    return iconButton(80, 80, Face::disc(cx, cy, 34), 5, kButtonBlue, look, [&](cairo_t* c) {
        paint::roundedRect(c, cx - 13, cy - 14, 9, 28, 2.5);
        paint::roundedRect(c, cx + 4, cy - 14, 9, 28, 2.5);
    });
}

// The dialog boxes: navy with a light-blue edge, rounded corners, lit from the upper left. Their
// middles stay plain, since the screens put titles, numbers, stars and buttons anywhere on them.
Picture dialog(int w, int h)
{
    Picture pic(w, h);
    Pen cr(pic);
    const double m = 3, r = 26;
    paint::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    paint::flat(cr, paint::linear(0, m, w * 0.18, h - m,
                                  {{0.0, kNavyTop},
                                   {0.45, kNavyTop.mix(kNavyBottom, 0.55)},
                                   {1.0, kNavyBottom}}));

    // Light falling in from the upper left.
    cairo_save(cr);
    paint::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    cairo_clip(cr);
    paint::blob(cr, w * 0.12, h * 0.05, w * 0.6, h * 0.55, Colour::hex(0x9fd8ff, 0.10), 0.2);
    cairo_restore(cr);

    // The edge: a bright line a little inside the ink, and a faint one inside that.
    paint::roundedRect(cr, m + 4, m + 4, w - 2 * m - 8, h - 2 * m - 8, r - 4);
    const paint::Pattern edge = paint::linear(
        0, 0, w * 0.35, h, {{0.0, kEdge.lighter(0.35)}, {0.5, kEdge}, {1.0, kEdge.darker(0.25)}});
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    paint::roundedRect(cr, m + 10, m + 10, w - 2 * m - 20, h - 2 * m - 20, r - 9);
    kEdge.alpha(0.16).use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // A lit bar in the middle of the top edge and small marks at the corners tie the boxes to
    // the panels of the battle.
    const double bar = std::min(180.0, w * 0.3);
    paint::glow(cr, w / 2.0, m + 4, bar * 0.55, kEdge.alpha(0.35));
    paint::roundedRect(cr, (w - bar) / 2.0, m + 1.5, bar, 5, 2.5);
    paint::outlinePreserve(cr, 1.0);
    kEdge.lighter(0.5).use(cr);
    cairo_fill(cr);
    for (int c = 0; c < 4; ++c) {
        const double x = c % 2 ? w - m - 14 : m + 14, y = c < 2 ? m + 14 : h - m - 14;
        paint::ellipse(cr, x, y, 2.5, 2.5);
        kEdge.alpha(c == 0 ? 0.9 : 0.55).use(cr);
        cairo_fill(cr);
    }
    return pic;
}

// The statistics box, with three dim star slots where the battle puts the stars earned: at x 539,
// 645 and 748, y 430 on the screen (y up), on a box centred at (640, 360). A result without
// stars then shows the places empty instead of a bare band.
Picture statisticsDialog()
{
    const int w = 800, h = 580;
    Picture pic = dialog(w, h);
    Pen cr(pic);
    const double left = 640 - w / 2.0, top = 360 + h / 2.0;
    for (double x : {539.0, 645.0, 748.0}) {
        // The slot matches the earned star's picture (92 px, its centre 1 px low).
        paint::star(cr, x - left, top - 430 + 1, 92 * 0.46);
        cairo_set_source_rgba(cr, 0.62, 0.72, 0.88, 0.16);
        cairo_fill_preserve(cr);
        kEdge.alpha(0.4).use(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return pic;
}

// A gold coin of radius r: an embossed ring and a raised "$", a glint at the upper left.
void drawCoin(cairo_t* cr, double cx, double cy, double r)
{
    paint::ellipse(cr, cx, cy + r * 0.12, r, r);
    kGold.darker(0.45).use(cr);
    paint::outlinePreserve(cr, 2.0);
    cairo_fill(cr);
    paint::ellipse(cr, cx, cy, r, r);
    paint::fill(cr, paint::radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.1,
                                  {{0.0, Colour::hex(0xfff1a6)},
                                   {0.55, kGold},
                                   {1.0, Colour::hex(0xc77c0a)}}));
    paint::ellipse(cr, cx, cy, r * 0.7, r * 0.7);
    cairo_set_source_rgba(cr, 0.55, 0.3, 0.02, 0.7);
    cairo_set_line_width(cr, std::max(1.2, r * 0.08));
    cairo_stroke(cr);
    const double size = r * 1.05;
    Font::draw(cr, "$", cx + r * 0.05, cy + size * 0.36 + r * 0.05, size,
               Colour::hex(0xffe27a, 0.8), Font::Align::Centre);
    Font::draw(cr, "$", cx, cy + size * 0.36, size, Colour::hex(0x98560a), Font::Align::Centre);
    paint::ellipse(cr, cx - r * 0.42, cy - r * 0.5, r * 0.22, r * 0.13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
}

Picture coin()
{
    Picture pic(40, 40);
    Pen cr(pic);
    drawCoin(cr, 20, 19, 16.5);
    return pic;
}

// A dark rounded well: slider tracks and the score bar's back.
Picture track(int w, int h)
{
    Picture pic(w, h);
    Pen cr(pic);
    const double m = 1.5, r = (h - 2 * m) / 2.0;
    const Shape shape = roundedShape(m, m, w - 2 * m, h - 2 * m, r);
    shape(cr, 0);
    paint::flat(cr,
                paint::linear(0, m, 0, h - m,
                              {{0.0, Colour::hex(0x05080f)}, {1.0, Colour::hex(0x141e36)}}),
                1.5);
    edgeBand(cr, shape, 0, -1.5, paint::solid(kEdge.alpha(0.35)));
    return pic;
}

// The same well filled: a gradient along it and a glossy band on top.
Picture filledTrack(int w, int h, const Colour& from, const Colour& to)
{
    Picture pic(w, h);
    Pen cr(pic);
    const double m = 1.5, r = (h - 2 * m) / 2.0;
    const Shape shape = roundedShape(m, m, w - 2 * m, h - 2 * m, r);
    shape(cr, 0);
    paint::flat(cr, paint::linear(m, 0, w - m, 0, {{0.0, from}, {1.0, to}}), 1.5);
    // Darker underside, bright gloss above.
    edgeBand(cr, shape, 0, -(h - 2 * m) * 0.35, paint::solid({0.1, 0.05, 0.0, 0.18}));
    paint::roundedRect(cr, m + r * 0.6, m + 1.5, w - 2 * m - r * 1.2, (h - 2 * m) * 0.33,
                       (h - 2 * m) * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    return pic;
}

// 40 x 40: a white knob in a blue ring.
Picture sliderBall()
{
    Picture pic(40, 40);
    Pen cr(pic);
    const double cx = 20, cy = 19.5, r = 16.5;
    paint::ellipse(cr, cx + 1, cy + 2, r, r);
    cairo_set_source_rgba(cr, 0.0, 0.02, 0.08, 0.35);
    cairo_fill(cr);
    paint::ellipse(cr, cx, cy, r, r);
    paint::shaded(cr, kButtonBlue, 2.0, 0.4, 0.3);
    paint::ellipse(cr, cx, cy, r - 5.5, r - 5.5);
    paint::outlinePreserve(cr, 1.0, Colour::hex(0x123a8a));
    paint::fill(cr, paint::radial(cx - 4, cy - 4, 1, cx, cy, r,
                                  {{0.0, Colour::hex(0xffffff)},
                                   {0.5, Colour::hex(0xf2f6fc)},
                                   {1.0, Colour::hex(0xc4d2e6)}}));
    paint::ellipse(cr, cx - 4.5, cy - 5, 3.5, 2.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    return pic;
}

// 48 x 48: an empty dark box with a light edge; the check mark is drawn over it.
Picture checkBox(bool pressed)
{
    Picture pic(48, 48);
    Pen cr(pic);
    const double m = 3.5, r = 9;
    const Shape shape = roundedShape(m, m, 48 - 2 * m, 48 - 2 * m, r);
    shape(cr, 0);
    const Colour top = pressed ? Colour::hex(0x03060d) : Colour::hex(0x0a1124);
    const Colour bottom = pressed ? Colour::hex(0x0b1224) : Colour::hex(0x1a2747);
    paint::flat(cr, paint::linear(0, m, 0, 48 - m, {{0.0, top}, {1.0, bottom}}));
    // Inside shadow along the top: the box is a well, not a bump.
    edgeBand(cr, shape, 0, pressed ? 5.0 : 3.5, paint::solid({0, 0, 0, pressed ? 0.6 : 0.4}));
    paint::roundedRect(cr, m + 1.75, m + 1.75, 48 - 2 * m - 3.5, 48 - 2 * m - 3.5, r - 1.5);
    const double a = pressed ? 0.55 : 1.0;
    const paint::Pattern edge = paint::linear(
        0, 0, 24, 48, {{0.0, kEdge.lighter(0.4).alpha(a)}, {1.0, kEdge.darker(0.15).alpha(a)}});
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    return pic;
}

// 160 x 56: a navy tag for the plane's price, its coin on the left quarter; the price is
// written over the right three quarters.
Picture priceTag()
{
    Picture pic(160, 56);
    Pen cr(pic);
    const double top = 5, bottom = 51, right = 156, r = 12, mid = (top + bottom) / 2;
    // A shop tag: a rounded box whose left end is cut to a point, with a punched hole.
    auto body = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 24, top);
        cairo_arc(c, right - r, top + r, r, -M_PI / 2, 0);
        cairo_arc(c, right - r, bottom - r, r, 0, M_PI / 2);
        cairo_line_to(c, 24, bottom);
        cairo_line_to(c, 3, mid + 4);
        cairo_line_to(c, 3, mid - 4);
        cairo_close_path(c);
    };
    body(cr);
    paint::flat(cr, paint::linear(0, top, 30, bottom, {{0.0, kNavyTop}, {1.0, kNavyBottom}}));
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    body(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kEdge.alpha(0.85).use(cr);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    paint::ellipse(cr, 12, mid, 3.2, 3.2);
    kInk.use(cr);
    cairo_fill_preserve(cr);
    kEdge.alpha(0.7).use(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    drawCoin(cr, 35, mid - 0.5, 15);
    return pic;
}

} // namespace

// The glow, the radar ring and the spark the hangar's armature moves behind the plane.
Picture hangarGlow()
{
    Picture pic(300, 300);
    Pen cr(pic);
    cairo_arc(cr, 150, 150, 150, 0, 2 * M_PI);
    paint::fill(cr, paint::radial(150, 150, 0, 150, 150, 150,
                                  {{0.0, Colour::hex(0xd8f6ff, 0.9)},
                                   {0.3, Colour::hex(0x7fd8ff, 0.6)},
                                   {0.65, Colour::hex(0x3a8fff, 0.22)},
                                   {1.0, Colour::hex(0x2a6fff, 0.0)}}));
    return pic;
}

Picture hangarRing()
{
    Picture pic(320, 320);
    Pen cr(pic);
    const double c = 160;
    auto arcs = [&](double r, int pieces, double gapDeg, double offsetDeg) {
        const double step = 2 * M_PI / pieces, gap = gapDeg * M_PI / 180;
        for (int i = 0; i < pieces; ++i) {
            const double a0 = offsetDeg * M_PI / 180 + i * step + gap / 2;
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, c, r, a0, a0 + step - gap);
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The outer ring, four arcs with gaps, on a soft glow of its own.
    arcs(148, 4, 16, -45);
    cairo_set_source_rgba(cr, 0.45, 0.85, 1.0, 0.25);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    Colour::hex(0xc8f4ff).use(cr);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    // An inner dashed ring.
    arcs(134, 12, 10, 0);
    cairo_set_source_rgba(cr, 0.6, 0.9, 1.0, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Ticks round the outside; long ones at the quarters, in the gaps of the outer ring.
    for (int i = 0; i < 36; ++i) {
        const double a = i * M_PI / 18 - M_PI / 4;
        const bool quarter = i % 9 == 0;
        const double r0 = quarter ? 140 : 153, r1 = quarter ? 158 : 157;
        cairo_move_to(cr, c + std::cos(a) * r0, c + std::sin(a) * r0);
        cairo_line_to(cr, c + std::cos(a) * r1, c + std::sin(a) * r1);
        cairo_set_source_rgba(cr, 0.8, 0.95, 1.0, quarter ? 0.95 : 0.45);
        cairo_set_line_width(cr, quarter ? 3.0 : 1.5);
        cairo_stroke(cr);
    }
    // A radar sweep trailing one arc, so the turning of the ring reads at a glance.
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, 146, -M_PI / 2, 0);
    cairo_close_path(cr);
    paint::fill(cr, paint::linear(c, c - 150, c + 150, c,
                                  {{0.0, {0.6, 0.9, 1.0, 0.0}}, {1.0, {0.6, 0.9, 1.0, 0.22}}}));
    return pic;
}

Picture hangarSpark()
{
    Picture pic(24, 24);
    Pen cr(pic);
    const double c = 12;
    paint::glow(cr, c, c, 12, Colour::hex(0xbfefff, 0.8));
    std::vector<Pt> pts;
    for (int i = 0; i < 16; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 8;
        const double r = i % 4 == 0 ? 11.5 : i % 2 == 0 ? 5.5 : 2.0;
        pts.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
    }
    paint::polygon(cr, pts);
    Colour::hex(0xffffff).use(cr);
    cairo_fill(cr);
    return pic;
}


void writeWidgetAssets(AssetWriter& out)
{
    out.png("UI/Common/Button_Normal.png", titledButton(Look::Normal));
    out.png("UI/Common/Button_Pressed.png", titledButton(Look::Pressed));
    out.png("UI/Common/Button_Disabled.png", titledButton(Look::Disabled));
    out.png("UI/Common/Arrow_Left_Normal.png", arrowButton(-1, Look::Normal));
    out.png("UI/Common/Arrow_Left_Pressed.png", arrowButton(-1, Look::Pressed));
    out.png("UI/Common/Arrow_Right_Normal.png", arrowButton(1, Look::Normal));
    out.png("UI/Common/Arrow_Right_Pressed.png", arrowButton(1, Look::Pressed));
    out.png("UI/Common/Close_Normal.png", closeButton(Look::Normal));
    out.png("UI/Common/Close_Pressed.png", closeButton(Look::Pressed));
    out.png("UI/Common/Dialog_Small.png", dialog(600, 320));
    out.png("UI/Common/Dialog_Medium.png", dialog(640, 440));
    out.png("UI/Common/Dialog_Large.png", statisticsDialog());
    out.png("UI/Common/Coin.png", coin());
    out.png("UI/Common/Slider_Bar.png", track(360, 16));
    out.png("UI/Common/Slider_Progress.png",
            filledTrack(360, 16, Colour::hex(0x2f9bff), Colour::hex(0x8feeff)));
    out.png("UI/Common/Slider_Ball.png", sliderBall());
    out.png("UI/Common/CheckBox_Box.png", checkBox(false));
    out.png("UI/Common/CheckBox_Box_Pressed.png", checkBox(true));
    out.png("UI/GameUI/Stop_Normal.png", stopButton(Look::Normal));
    out.png("UI/GameUI/Stop_Pressed.png", stopButton(Look::Pressed));
    out.png("UI/GameUI/ExperienceBar_Back.png", track(480, 24));
    out.png("UI/GameUI/ExperienceBar.png",
            filledTrack(480, 24, Colour::hex(0xffe24a), Colour::hex(0xff7a1a)));
    out.png("UI/SelectUI/PriceTag.png", priceTag());
}

} // namespace assetgen
