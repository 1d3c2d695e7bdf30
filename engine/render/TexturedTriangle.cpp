#include "engine/render/TexturedTriangle.h"

#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <array>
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

// a / b rounded down, for b > 0.
long long floorDivide(long long a, long long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A quotient numerator / area kept as its whole part and remainder (0 <= rest < area).
struct TexelWalk {
    long long whole = 0;
    long long rest = 0;

    static TexelWalk of(long long numerator, long long area) {
        const long long whole = floorDivide(numerator, area);
        return TexelWalk{whole, numerator - whole * area};
    }
    void advance(const TexelWalk& step, long long area) {
        whole += step.whole;
        rest += step.rest;
        if (rest >= area) {
            ++whole;
            rest -= area;
        }
    }
};

// One edge of a triangle along a row: its value grows by `step` a pixel, and a pixel is inside
// while value + bias >= 0.
struct Edge {
    long long step = 0;
    long long bias = 0;

    // Narrows [first, last], pixels from the row's start, to those inside this edge, whose
    // value at the row's start is `value`.
    void narrow(long long value, long long& first, long long& last) const {
        const long long atStart = value + bias;
        if (step > 0) {
            first = std::max(first, -floorDivide(atStart, step));
        } else if (step < 0) {
            last = std::min(last, floorDivide(atStart, -step));
        } else if (atStart < 0) {
            last = first - 1;
        }
    }
};

// A triangle's rows are short (a bullet's few pixels), too short for the row blend's eight at
// a time: the runs are gathered end to end, blended in one go and put back.
class RunBlender {
public:
    static constexpr int kMostPixels = 1024;

    RunBlender(PixelTint tint, bool outputAlpha) : tint(tint), outputAlpha(outputAlpha) {}
    RunBlender(const RunBlender&) = delete;
    RunBlender& operator=(const RunBlender&) = delete;

    // Room for the texels of `length` pixels at `at` (at most kMostPixels), to be filled.
    std::uint32_t* add(std::uint32_t* at, int length) {
        if (gathered + length > kMostPixels) {
            flush();
        }
        // Runs are a few pixels: a plain loop beats a call to copy them.
        std::uint32_t* to = pixels.data() + gathered;
        for (int i = 0; i < length; ++i) {
            to[i] = at[i];
        }
        runs[static_cast<std::size_t>(runCount++)] = Run{at, length};
        std::uint32_t* room = texels.data() + gathered;
        gathered += length;
        return room;
    }

    void flush() {
        blendRowTinted(pixels.data(), texels.data(), gathered, tint, outputAlpha);
        const std::uint32_t* from = pixels.data();
        for (int i = 0; i < runCount; ++i) {
            const Run& run = runs[static_cast<std::size_t>(i)];
            for (int p = 0; p < run.length; ++p) {
                run.at[p] = from[p];
            }
            from += run.length;
        }
        gathered = 0;
        runCount = 0;
    }

private:
    // Left unset until used: the buffers are made for every triangle.
    struct Run {
        std::uint32_t* at;
        int length;
    };

    PixelTint tint;
    bool outputAlpha;
    int gathered = 0;
    int runCount = 0;
    std::array<std::uint32_t, kMostPixels> pixels;
    std::array<std::uint32_t, kMostPixels> texels;
    std::array<Run, kMostPixels> runs;
};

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
        // Within the picture: no texel corner is negative, nor a picture repeated.
        if (!(t.x >= 0.0f && t.x <= 1.0f && t.y >= 0.0f && t.y <= 1.0f)) {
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
    // Where a pixel's centre falls in the picture is the barycentric mix of the texel corners,
    // numerator / area cut to whole texels (never negative inside, as no corner is). Along a
    // row the numerator grows by a constant, so the quotient is walked in whole numbers, a
    // step and a remainder, giving exactly the division at every pixel.
    const Point s20{s0.x - s2.x, s0.y - s2.y};
    const Point s21{s1.x - s2.x, s1.y - s2.y};
    const TexelWalk uStep = TexelWalk::of(w0StepX * s20.x + w1StepX * s21.x, area);
    const TexelWalk vStep = TexelWalk::of(w0StepX * s20.y + w1StepX * s21.y, area);

    const Color4B colour = a.color;
    const PixelTint tint{colour.r, colour.g, colour.b, colour.a};
    const Edge edges[3] = {{w0StepX, bias0}, {w1StepX, bias1}, {w2StepX, bias2}};
    const int boxWide = drawn.right - drawn.left;
    RunBlender blender(tint, outputAlpha);

    long long count = 0;
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        const long long rowValues[3] = {w0Row, w1Row, w2Row};
        w0Row += w0StepY;
        w1Row += w1StepY;
        w2Row += w2StepY;
        // The run of pixels whose centres are inside all three edges.
        long long first = 0;
        long long last = boxWide - 1;
        for (int k = 0; k < 3 && first <= last; ++k) {
            edges[k].narrow(rowValues[k], first, last);
        }
        if (first > last) {
            continue;
        }
        const long long w0 = rowValues[0] + w0StepX * first;
        const long long w1 = rowValues[1] + w1StepX * first;
        TexelWalk u = TexelWalk::of(w0 * s20.x + w1 * s21.x + s2.x * area, area);
        TexelWalk v = TexelWalk::of(w0 * s20.y + w1 * s21.y + s2.y * area, area);
        const int run = static_cast<int>(last - first + 1);
        std::uint32_t* texels = blender.add(output.pixels +
                                                static_cast<std::ptrdiff_t>(y) * output.pitch +
                                                drawn.left + first,
                                            run);
        for (int i = 0; i < run; ++i) {
            // A centre on the picture's far edge would read past it: it takes the last texel.
            const long long tx = std::min<long long>(u.whole, picture.wide - 1);
            const long long ty = std::min<long long>(v.whole, picture.high - 1);
            texels[i] = picture.texels[static_cast<std::ptrdiff_t>(ty) * picture.pitch + tx];
            u.advance(uStep, area);
            v.advance(vStep, area);
        }
        count += run;
    }
    blender.flush();
    return count;
}

} // namespace engine
