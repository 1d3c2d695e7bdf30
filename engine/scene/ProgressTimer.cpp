#include "engine/scene/ProgressTimer.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// A triangle or a quad cut by the four sides of a rectangle gains at most one corner per side.
constexpr std::size_t kMaxClipped = 8;

// Room for the biggest radial fan of a trimmed picture, so drawing never allocates.
constexpr std::size_t kReservedVertices = 40;
constexpr std::size_t kReservedIndices = 90;

// The corners of the unit box in the order the sweep meets them (clockwise from 12 o'clock),
// with the fraction of the sweep at which it reaches each.
struct SweptCorner {
    float at;
    Vec2 corner;
};
constexpr SweptCorner kSweptCorners[] = {
    {0.125f, {1.0f, 1.0f}},
    {0.375f, {1.0f, 0.0f}},
    {0.625f, {0.0f, 0.0f}},
    {0.875f, {0.0f, 1.0f}},
};

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

bool sameQuad(const std::array<Vertex, 4>& a, const std::array<Vertex, 4>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].texCoord != b[i].texCoord) {
            return false;
        }
    }
    return true;
}

// One side of the clipping rectangle: keeps the points whose `axis` coordinate is on the kept
// side of `limit`.
struct ClipSide {
    bool xAxis;
    bool keepAbove;
    float limit;

    bool keeps(Vec2 p) const {
        const float v = xAxis ? p.x : p.y;
        return keepAbove ? v >= limit : v <= limit;
    }
    Vec2 crossing(Vec2 from, Vec2 to) const {
        const float a = xAxis ? from.x : from.y;
        const float b = xAxis ? to.x : to.y;
        const float t = (limit - a) / (b - a);
        Vec2 p = from + (to - from) * t;
        // Exactly on the side, whatever the rounding did.
        (xAxis ? p.x : p.y) = limit;
        return p;
    }
};

// Twice the signed area; positive for a counter-clockwise polygon.
float doubledArea(const Vec2* points, std::size_t count) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % count];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

} // namespace

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    localVertices.reserve(kReservedVertices);
    indices.reserve(kReservedIndices);
    worldVertices.reserve(kReservedVertices);
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return created(new ProgressTimer(),
                   [&](ProgressTimer* timer) { return timer->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* s) {
    if (!Node::init()) {
        return false;
    }
    if (!s) {
        log("ProgressTimer: no sprite to show; the timer draws nothing");
    }
    setSprite(s);
    return true;
}

void ProgressTimer::setSprite(Sprite* s) {
    sprite = s;
    geometryDirty = true;
    setContentSize(s ? s->getContentSize() : Size{});
}

void ProgressTimer::setType(Type t) {
    if (type != t) {
        type = t;
        geometryDirty = true;
    }
}

void ProgressTimer::setPercentage(float p) {
    // NaN would pass both clamps; it shows nothing.
    const float clamped = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 100.0f);
    if (percentage != clamped) {
        percentage = clamped;
        geometryDirty = true;
    }
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint = Vec2{std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
    geometryDirty = true;
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate = Vec2{std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
    geometryDirty = true;
}

void ProgressTimer::updateGeometry() {
    // The sprite rebuilds its own quad when its frame, flip or texture change; comparing with
    // what the last build used notices all of those without the sprite telling anyone.
    const std::array<Vertex, 4>& quad = sprite->getQuad();
    const Size& size = sprite->getContentSize();
    if (!geometryDirty && sameQuad(quad, builtFromQuad) && size == builtFromSize) {
        return;
    }
    geometryDirty = false;
    builtFromQuad = quad;
    builtFromSize = size;
    rebuildGeometry();
}

void ProgressTimer::rebuildGeometry() {
    localVertices.clear();
    indices.clear();
    if (percentage <= 0.0f) {
        return;
    }
    if (type == Type::Bar) {
        appendBar();
    } else {
        appendRadial();
    }
}

void ProgressTimer::appendBar() {
    const float shown = percentage / 100.0f;
    // Per axis: the shown length, as a fraction of the box, and where it starts so that the
    // midpoint keeps its place (a midpoint of 0 grows from the low side, 1 from the high side).
    const float lengthX = 1.0f - barChangeRate.x * (1.0f - shown);
    const float lengthY = 1.0f - barChangeRate.y * (1.0f - shown);
    const float startX = midpoint.x * (1.0f - lengthX);
    const float startY = midpoint.y * (1.0f - lengthY);

    const Size& box = builtFromSize;
    const float x0 = startX * box.width;
    const float x1 = (startX + lengthX) * box.width;
    const float y0 = startY * box.height;
    const float y1 = (startY + lengthY) * box.height;
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    appendClipped(corners, 4);
}

void ProgressTimer::appendRadial() {
    const float swept = percentage / 100.0f;
    const Vec2 centre{0.5f, 0.5f};

    // The boundary points of the swept part in the unit box: 12 o'clock, every corner passed,
    // then where the sweep stops.
    Vec2 rim[6];
    std::size_t count = 0;
    rim[count++] = Vec2{0.5f, 1.0f};
    for (const SweptCorner& c : kSweptCorners) {
        if (c.at < swept) {
            rim[count++] = c.corner;
        }
    }
    if (swept >= 1.0f) {
        rim[count++] = Vec2{0.5f, 1.0f};
    } else {
        // Clockwise from up in a y-up box; the ray leaves the box where its longer part
        // reaches half the box.
        const float angle = swept * kTwoPi;
        const Vec2 direction{std::sin(angle), std::cos(angle)};
        const float reach = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
        const Vec2 stop = centre + direction * reach;
        rim[count++] = Vec2{std::clamp(stop.x, 0.0f, 1.0f), std::clamp(stop.y, 0.0f, 1.0f)};
    }

    const Size& box = builtFromSize;
    auto toContent = [&](Vec2 p) { return Vec2{p.x * box.width, p.y * box.height}; };
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // Wound counter-clockwise (the sweep runs clockwise), like the bar's quad.
        const Vec2 triangle[3] = {toContent(centre), toContent(rim[i + 1]), toContent(rim[i])};
        appendClipped(triangle, 3);
    }
}

void ProgressTimer::appendClipped(const Vec2* corners, std::size_t count) {
    // The drawn picture in content space, from the sprite's quad: lower-left and upper-right
    // corners with their texture coordinates (flipping swapped those, not the positions).
    const Vertex& lowerLeft = builtFromQuad[0];
    const Vertex& upperRight = builtFromQuad[3];
    const Vec2 low = lowerLeft.position;
    const Vec2 high = upperRight.position;
    if (high.x <= low.x || high.y <= low.y) {
        return;
    }

    std::array<Vec2, kMaxClipped> points{};
    std::array<Vec2, kMaxClipped> next{};
    std::size_t n = std::min(count, kMaxClipped);
    std::copy(corners, corners + n, points.begin());
    const ClipSide sides[4] = {
        {true, true, low.x}, {true, false, high.x}, {false, true, low.y}, {false, false, high.y}};
    for (const ClipSide& side : sides) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 from = points[(i + n - 1) % n];
            const Vec2 to = points[i];
            const bool fromIn = side.keeps(from);
            const bool toIn = side.keeps(to);
            if (toIn != fromIn && kept < kMaxClipped) {
                next[kept++] = side.crossing(from, to);
            }
            if (toIn && kept < kMaxClipped) {
                next[kept++] = to;
            }
        }
        points = next;
        n = kept;
        if (n < 3) {
            return;
        }
    }
    // A sliver with no area (a bar at the very edge of a trimmed picture) is not worth a draw.
    if (std::fabs(doubledArea(points.data(), n)) < 1e-6f) {
        return;
    }

    const Vec2 uvLow = lowerLeft.texCoord;
    const Vec2 uvHigh = upperRight.texCoord;
    const int first = static_cast<int>(localVertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = points[i];
        const float fx = (p.x - low.x) / (high.x - low.x);
        const float fy = (p.y - low.y) / (high.y - low.y);
        const Vec2 uv{uvLow.x + (uvHigh.x - uvLow.x) * fx, uvLow.y + (uvHigh.y - uvLow.y) * fy};
        localVertices.push_back(Vertex{p, uv, {}});
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        indices.push_back(first);
        indices.push_back(first + static_cast<int>(i));
        indices.push_back(first + static_cast<int>(i) + 1);
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                         const Color4B& displayed) {
    Texture* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) {
        return;
    }
    const Color3B& own = sprite->getColor();
    const Color4B tint{multiply(displayed.r, own.r), multiply(displayed.g, own.g),
                       multiply(displayed.b, own.b), multiply(displayed.a, sprite->getOpacity())};
    if (tint.a == 0) {
        return;
    }
    updateGeometry();
    if (indices.empty()) {
        return;
    }
    const TextureId id = texture->getTextureId(renderer);
    if (id == 0) {
        return;
    }
    worldVertices.clear();
    for (const Vertex& v : localVertices) {
        worldVertices.push_back(Vertex{nodeToWorld.apply(v.position), v.texCoord, tint});
    }
    renderer.drawTriangles(id, sprite->getBlendMode(), worldVertices.data(), worldVertices.size(),
                           indices.data(), indices.size());
}

} // namespace engine
