#include "engine/render/SoftwareTriangles.h"

#include "engine/render/QuadShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

namespace {

constexpr long long kLargestInt = std::numeric_limits<std::int32_t>::max();
// Far beyond any output; past it SDL's own arithmetic fails whatever is done here.
constexpr double kFarthestPixel = 1 << 24;
// Each cut quarters a piece's area: eight of them cover any texture SDL can make.
constexpr int kMostCuts = 8;

struct FixedPoint {
    long long x = 0;
    long long y = 0;
};

// Where SDL puts a corner: whole pixels, then one bit below the point.
std::optional<FixedPoint> sdlCorner(Vec2 position, RenderScale scale) {
    const double x = static_cast<double>(position.x * scale.x);
    const double y = static_cast<double>(position.y * scale.y);
    if (!(std::abs(x) < kFarthestPixel) || !(std::abs(y) < kFarthestPixel)) {
        return std::nullopt;
    }
    return FixedPoint{static_cast<long long>(x) * 2, static_cast<long long>(y) * 2};
}

// The larger of a corner's whole texel coordinates, as SDL takes them.
std::optional<long long> sdlTexelReach(Vec2 texCoord, int textureWide, int textureHigh) {
    const float u = texCoord.x * static_cast<float>(textureWide);
    const float v = texCoord.y * static_cast<float>(textureHigh);
    if (!(std::abs(u) < kFarthestPixel) || !(std::abs(v) < kFarthestPixel)) {
        return std::nullopt;
    }
    return std::max(std::abs(static_cast<long long>(u)), std::abs(static_cast<long long>(v)));
}

// Whether SDL maps onto (first, second, third), in that order, within its arithmetic.
struct Judgement {
    bool fits = false;
    // Every position is one SDL can place, so cutting the triangle can help.
    bool placeable = false;
};

Judgement judge(const Vertex& first, const Vertex& second, const Vertex& third, RenderScale scale,
                int textureWide, int textureHigh) {
    const std::optional<FixedPoint> a = sdlCorner(first.position, scale);
    const std::optional<FixedPoint> b = sdlCorner(second.position, scale);
    const std::optional<FixedPoint> c = sdlCorner(third.position, scale);
    if (!a || !b || !c) {
        return {};
    }
    const std::optional<long long> reach = sdlTexelReach(third.texCoord, textureWide, textureHigh);
    if (!reach) {
        return {false, true};
    }
    const long long area =
        std::llabs((b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x));
    return {area <= kLargestInt && (area == 0 || *reach <= kLargestInt / area), true};
}

// Three corners in the order they go to SDL, and what SDL makes of that order.
struct Corners {
    std::array<int, 3> index;
    Judgement judged;
};

Corners judgeTurn(const std::vector<Vertex>& vertices, std::array<int, 3> index, RenderScale scale,
                  int textureWide, int textureHigh) {
    auto at = [&](int i) -> const Vertex& { return vertices[static_cast<std::size_t>(index[i])]; };
    return {index, judge(at(0), at(1), at(2), scale, textureWide, textureHigh)};
}

// The turn of (a, b, c) that fits, or else the one that comes closest: its third corner
// nearest the texture's origin.
Corners bestTurn(const std::vector<Vertex>& vertices, int a, int b, int c, RenderScale scale,
                 int textureWide, int textureHigh) {
    const std::array<std::array<int, 3>, 3> turns{{{a, b, c}, {b, c, a}, {c, a, b}}};
    Corners best = judgeTurn(vertices, turns[0], scale, textureWide, textureHigh);
    if (best.judged.fits) {
        return best;
    }
    long long bestReach = std::numeric_limits<long long>::max();
    for (const std::array<int, 3>& turn : turns) {
        const Corners judged = judgeTurn(vertices, turn, scale, textureWide, textureHigh);
        if (judged.judged.fits) {
            return judged;
        }
        const long long reach = sdlTexelReach(vertices[static_cast<std::size_t>(turn[2])].texCoord,
                                              textureWide, textureHigh)
                                    .value_or(std::numeric_limits<long long>::max());
        if (reach < bestReach) {
            best = judged;
            bestReach = reach;
        }
    }
    return best;
}

std::uint8_t between(std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>((p + q + 1) / 2);
}

// A new corner halfway along the edge (p, q). Both triangles along an edge compute the same
// halfway point from the same two corners, so pieces on either side meet there.
int halfway(std::vector<Vertex>& vertices, int p, int q) {
    const Vertex& a = vertices[static_cast<std::size_t>(p)];
    const Vertex& b = vertices[static_cast<std::size_t>(q)];
    const Vertex middle{(a.position + b.position) * 0.5f, (a.texCoord + b.texCoord) * 0.5f,
                        Color4B{between(a.color.r, b.color.r), between(a.color.g, b.color.g),
                                between(a.color.b, b.color.b), between(a.color.a, b.color.a)}};
    vertices.push_back(middle);
    return static_cast<int>(vertices.size()) - 1;
}

void place(TriangleMesh& out, int a, int b, int c, RenderScale scale, int textureWide,
           int textureHigh, int cutsLeft) {
    const Corners turned = bestTurn(out.vertices, a, b, c, scale, textureWide, textureHigh);
    if (turned.judged.fits || !turned.judged.placeable || cutsLeft == 0) {
        out.indices.insert(out.indices.end(), turned.index.begin(), turned.index.end());
        return;
    }
    const int ab = halfway(out.vertices, a, b);
    const int bc = halfway(out.vertices, b, c);
    const int ca = halfway(out.vertices, c, a);
    // Four pieces turning the same way as the whole.
    const std::array<std::array<int, 3>, 4> pieces{
        {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}}};
    for (const std::array<int, 3>& piece : pieces) {
        place(out, piece[0], piece[1], piece[2], scale, textureWide, textureHigh, cutsLeft - 1);
    }
}

} // namespace

bool softwareBlitterFits(const Vertex& first, const Vertex& second, const Vertex& third,
                         RenderScale scale, int textureWide, int textureHigh) {
    return judge(first, second, third, scale, textureWide, textureHigh).fits;
}

bool fitForSoftwareBlitter(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                           std::size_t indexCount, RenderScale scale, int textureWide,
                           int textureHigh, TriangleMesh& out) {
    if (!vertices || !indices || vertexCount == 0) {
        return false;
    }
    const std::size_t triangles = indexCount / 3;
    // Whether triangle t is one of an upright rectangle's pair, which SDL copies.
    auto copiedBySdl = [&](std::size_t t) {
        const std::size_t group = t / 2 * 6;
        return group + 6 <= indexCount && uprightQuad(vertices, indices + group).has_value();
    };
    auto fitsAsGiven = [&](std::size_t t) {
        const int* corner = indices + t * 3;
        // The arithmetic first: it is cheaper, and almost every triangle passes it.
        return softwareBlitterFits(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]],
                                   scale, textureWide, textureHigh) ||
               copiedBySdl(t);
    };
    std::size_t first = 0;
    while (first < triangles && fitsAsGiven(first)) {
        ++first;
    }
    if (first == triangles) {
        return false;
    }
    out.vertices.assign(vertices, vertices + vertexCount);
    out.indices.assign(indices, indices + first * 3);
    for (std::size_t t = first; t < triangles; ++t) {
        const int* corner = indices + t * 3;
        if (fitsAsGiven(t)) {
            out.indices.insert(out.indices.end(), corner, corner + 3);
        } else {
            place(out, corner[0], corner[1], corner[2], scale, textureWide, textureHigh, kMostCuts);
        }
    }
    return true;
}

} // namespace engine
