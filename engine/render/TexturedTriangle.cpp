#include "engine/render/TexturedTriangle.h"

#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Larger triangles are rare (a bent full-screen picture) and SDL's own way is kept for them.
constexpr int kLargestSide = 256;
// Positions past this are far off any output.
constexpr float kFarthest = 1 << 20;
constexpr long long kLargestInt = std::numeric_limits<std::int32_t>::max();

// A corner in SDL's fixed point: whole pixels (cut toward zero), doubled, so that a pixel's
// centre is a whole number too.
struct Point {
    long long x = 0;
    long long y = 0;
};

Point fixedCorner(Vec2 position) {
    return Point{static_cast<long long>(static_cast<int>(position.x)) * 2,
                 static_cast<long long>(static_cast<int>(position.y)) * 2};
}

Point texelCorner(Vec2 texCoord, const TexelPlane& picture) {
    return Point{static_cast<int>(texCoord.x * static_cast<float>(picture.wide)),
                 static_cast<int>(texCoord.y * static_cast<float>(picture.high))};
}

// A triangle's texel corners as SDL maps them: texCoord times the picture's size, cut toward
// zero, and then on each axis the corners at the far side of their span drawn in by one texel,
// so that a picture spans its first to its last texel, not its far edge.
void texelCorners(const Vertex& a, const Vertex& b, const Vertex& c, const TexelPlane& picture,
                  Point (&corners)[3]) {
    corners[0] = texelCorner(a.texCoord, picture);
    corners[1] = texelCorner(b.texCoord, picture);
    corners[2] = texelCorner(c.texCoord, picture);
    const long long farX = std::max({corners[0].x, corners[1].x, corners[2].x});
    const long long farY = std::max({corners[0].y, corners[1].y, corners[2].y});
    const bool spansX = farX > std::min({corners[0].x, corners[1].x, corners[2].x});
    const bool spansY = farY > std::min({corners[0].y, corners[1].y, corners[2].y});
    for (Point& corner : corners) {
        if (spansX && corner.x == farX) {
            --corner.x;
        }
        if (spansY && corner.y == farY) {
            --corner.y;
        }
    }
}

// Twice the signed area of (a, b, p): which side of the edge a -> b the point p is on.
long long cross(const Point& a, const Point& b, const Point& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether the edge a -> b is a top or a left edge of a triangle turning this way round.
bool isTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool within(Vec2 p) {
    return std::abs(p.x) < kFarthest && std::abs(p.y) < kFarthest;
}

} // namespace

PixelBox texturedTriangleBox(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (!within(a.position) || !within(b.position) || !within(c.position)) {
        return {};
    }
    const Point p[3] = {fixedCorner(a.position), fixedCorner(b.position),
                        fixedCorner(c.position)};
    if (cross(p[0], p[1], p[2]) == 0) {
        return {};
    }
    const long long left = std::min({p[0].x, p[1].x, p[2].x});
    const long long right = std::max({p[0].x, p[1].x, p[2].x});
    const long long top = std::min({p[0].y, p[1].y, p[2].y});
    const long long bottom = std::max({p[0].y, p[1].y, p[2].y});
    return PixelBox{static_cast<int>(left / 2), static_cast<int>(top / 2),
                    static_cast<int>(right / 2), static_cast<int>(bottom / 2)};
}

bool texturedTriangleFits(const Vertex& a, const Vertex& b, const Vertex& c,
                          const TexelPlane& picture) {
    if (!(a.color == b.color) || !(a.color == c.color) || picture.wide <= 0 ||
        picture.high <= 0) {
        return false;
    }
    if (!within(a.position) || !within(b.position) || !within(c.position)) {
        return false;
    }
    // A triangle with a corner square to the axes may be half of an upright rectangle, which
    // SDL copies rather than maps (mirrored, upside down or turned a quarter too).
    const Vertex* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = corners[i]->position;
        const Vec2 next = corners[(i + 1) % 3]->position;
        const Vec2 previous = corners[(i + 2) % 3]->position;
        if ((at.x == next.x && at.y == previous.y) || (at.y == next.y && at.x == previous.x)) {
            return false;
        }
    }
    const PixelBox box = texturedTriangleBox(a, b, c);
    if (box.right - box.left > kLargestSide || box.bottom - box.top > kLargestSide) {
        return false;
    }
    // SDL maps texels in 32-bit integers: its products of texel coordinates and the doubled
    // area must not overflow there, or its picture is not this one.
    long long reach = 0;
    for (const Vertex* corner : {&a, &b, &c}) {
        const Vec2 t = corner->texCoord;
        if (!(std::abs(t.x) < 64.0f) || !(std::abs(t.y) < 64.0f)) {
            return false;
        }
        const Point texel = texelCorner(t, picture);
        reach = std::max({reach, std::llabs(texel.x), std::llabs(texel.y)});
    }
    const long long area = std::llabs(cross(fixedCorner(a.position), fixedCorner(b.position),
                                            fixedCorner(c.position)));
    return area == 0 || (reach + 1) * area * 2 <= kLargestInt;
}

long long blendTexturedTriangle(const PixelPlane& output, const PixelBox& clip,
                                const TexelPlane& picture, const Vertex& a, const Vertex& b,
                                const Vertex& c, bool outputAlpha) {
    const Point d0 = fixedCorner(a.position);
    const Point d1 = fixedCorner(b.position);
    const Point d2 = fixedCorner(c.position);
    long long area = cross(d0, d1, d2);
    if (area == 0) {
        return 0;
    }
    const PixelBox drawn = texturedTriangleBox(a, b, c)
                               .clippedTo(PixelBox{0, 0, output.wide, output.high})
                               .clippedTo(clip);
    if (drawn.isEmpty()) {
        return 0;
    }
    const bool clockwise = area > 0;
    area = std::llabs(area);

    // The edge functions at the centre of the box's first pixel, and their steps per pixel;
    // positive inside the triangle whichever way round it turns.
    const Point start{static_cast<long long>(drawn.left) * 2 + 1,
                      static_cast<long long>(drawn.top) * 2 + 1};
    const long long turn = clockwise ? 1 : -1;
    long long w0Row = cross(d1, d2, start) * turn;
    long long w1Row = cross(d2, d0, start) * turn;
    long long w2Row = cross(d0, d1, start) * turn;
    const long long w0StepX = (d1.y - d2.y) * 2 * turn;
    const long long w1StepX = (d2.y - d0.y) * 2 * turn;
    const long long w2StepX = (d0.y - d1.y) * 2 * turn;
    const long long w0StepY = (d2.x - d1.x) * 2 * turn;
    const long long w1StepY = (d0.x - d2.x) * 2 * turn;
    const long long w2StepY = (d1.x - d0.x) * 2 * turn;
    // An edge that is not a top or left one leaves out the pixels whose centre lies on it.
    const long long bias0 = isTopLeft(d1, d2, clockwise) ? 0 : -1;
    const long long bias1 = isTopLeft(d2, d0, clockwise) ? 0 : -1;
    const long long bias2 = isTopLeft(d0, d1, clockwise) ? 0 : -1;

    Point texels[3];
    texelCorners(a, b, c, picture, texels);
    const Point& s0 = texels[0];
    const Point& s1 = texels[1];
    const Point& s2 = texels[2];
    const Point s20{s0.x - s2.x, s0.y - s2.y};
    const Point s21{s1.x - s2.x, s1.y - s2.y};
    const Point s2Area{s2.x * area, s2.y * area};

    const Color4B colour = a.color;
    const PixelTint tint{colour.r, colour.g, colour.b, colour.a};

    long long count = 0;
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        long long w0 = w0Row;
        long long w1 = w1Row;
        long long w2 = w2Row;
        std::uint32_t* row = output.pixels + static_cast<std::ptrdiff_t>(y) * output.pitch;
        for (int x = drawn.left; x < drawn.right; ++x) {
            if (w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0) {
                // Where the centre falls in the picture, cut to whole texels. A centre on
                // the picture's far edge would read past it: it takes the last texel.
                const long long u = (w0 * s20.x + w1 * s21.x + s2Area.x) / area;
                const long long v = (w0 * s20.y + w1 * s21.y + s2Area.y) / area;
                const int tx = static_cast<int>(std::clamp<long long>(u, 0, picture.wide - 1));
                const int ty = static_cast<int>(std::clamp<long long>(v, 0, picture.high - 1));
                const std::uint32_t texel =
                    picture.texels[static_cast<std::ptrdiff_t>(ty) * picture.pitch + tx];
                row[x] = blendPixelTinted(texel, row[x], tint, outputAlpha);
                ++count;
            }
            w0 += w0StepX;
            w1 += w1StepX;
            w2 += w2StepX;
        }
        w0Row += w0StepY;
        w1Row += w1StepY;
        w2Row += w2StepY;
    }
    return count;
}

} // namespace engine
