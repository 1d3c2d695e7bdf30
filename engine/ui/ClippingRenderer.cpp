/*
 * Cuts triangles to a rectangle on the CPU and passes what is left to another renderer.
 * drawTriangles() checks the indices and hands each usable triangle to clipTriangle(), which
 * appends its result to outVertices and outIndices; the batch then goes on in one call with the
 * same texture and blend mode. The other methods forward unchanged. The vertices must be in the
 * same coordinate space as the clip rectangle.
 */
#include "engine/ui/ClippingRenderer.h"

#include <array>
#include <cmath>

namespace engine::ui {

namespace {

// Blends one colour channel in float and rounds to nearest: from 0 to 255 at t = 0.5 is 127.5,
// which becomes 128.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

// Texture coordinates and colours move with the position, so a cut picture keeps its scale and its
// gradient up to the new edge.
Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.texCoord = a.texCoord + (b.texCoord - a.texCoord) * t;
    v.color = {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t),
               mix(a.color.b, b.color.b, t), mix(a.color.a, b.color.a, t)};
    return v;
}

// A triangle cut by four edges has at most 3 + 4 corners.
using Polygon = std::array<Vertex, 8>;

// Keeps the part of the polygon where `distance` >= 0.
template <typename Distance>
int clipAgainst(const Polygon& in, int count, Polygon& out, Distance distance) {
    // Walks the edges of the polygon, the last one wrapping to corner 0. A corner exactly on the
    // clip line counts as inside. With a count of 0 the loop does not run, so the modulo is
    // harmless. `in` and `out` must be different arrays, since corners are written while others
    // are still being read.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& cur = in[i];
        const Vertex& next = in[(i + 1) % count];
        const float dc = distance(cur.position);
        const float dn = distance(next.position);
        if (dc >= 0.0f) {
            out[n++] = cur;
        }
        if ((dc >= 0.0f) != (dn >= 0.0f)) {
            // The signs differ here, so the divisor cannot be zero. With dc = 3 and dn = -1 the
            // new corner lies at 3 / 4 of the way from cur to next.
            out[n++] = lerp(cur, next, dc / (dc - dn));
        }
    }
    return n;
}

} // namespace

// The target is held by reference and must outlive this object; the rectangle is copied.
ClippingRenderer::ClippingRenderer(Renderer& targetRenderer, const Rect& clipRect)
    : target(targetRenderer), clip(clipRect) {}

TextureId ClippingRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    return target.createTexture(width, height, rgba);
}

TextureId ClippingRenderer::createSizeOnlyTexture(int width, int height) {
    return target.createSizeOnlyTexture(width, height);
}

void ClippingRenderer::destroyTexture(TextureId texture) {
    target.destroyTexture(texture);
}

std::uint32_t ClippingRenderer::getTextureGeneration() const {
    return target.getTextureGeneration();
}

void ClippingRenderer::setDesignSize(const Size& design) {
    target.setDesignSize(design);
}

void ClippingRenderer::beginFrame(const Color4B& clear) {
    target.beginFrame(clear);
}

void ClippingRenderer::endFrame() {
    target.endFrame();
}

int ClippingRenderer::getDrawCallsLastFrame() const {
    return target.getDrawCallsLastFrame();
}

int ClippingRenderer::getTrianglesLastFrame() const {
    return target.getTrianglesLastFrame();
}

Renderer& ClippingRenderer::getTextureOwner() {
    return target.getTextureOwner();
}

void ClippingRenderer::drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                                     std::size_t vertexCount, const int* indices,
                                     std::size_t indexCount) {
    // The buffers are members, so their capacity is reused from one call to the next.
    outVertices.clear();
    outIndices.clear();
    // Without indices the vertices are a plain triangle list.
    const std::size_t count = indices ? indexCount : vertexCount;
    // Written as i + 2 < count so that an unsigned count below 3 does not wrap. Leftover indices
    // are dropped: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const int ia = indices ? indices[i] : static_cast<int>(i);
        const int ib = indices ? indices[i + 1] : static_cast<int>(i + 1);
        const int ic = indices ? indices[i + 2] : static_cast<int>(i + 2);
        // A triangle with an index outside the vertex array is skipped alone; the others are still
        // drawn. The sign is tested before the cast, which would turn a negative index into a huge
        // one.
        if (ia < 0 || ib < 0 || ic < 0 || static_cast<std::size_t>(ia) >= vertexCount ||
            static_cast<std::size_t>(ib) >= vertexCount ||
            static_cast<std::size_t>(ic) >= vertexCount) {
            continue;
        }
        clipTriangle(vertices[ia], vertices[ib], vertices[ic]);
    }
    // Nothing left inside the rectangle means no draw call on the target.
    if (!outIndices.empty()) {
        target.drawTriangles(texture, blend, outVertices.data(), outVertices.size(),
                             outIndices.data(), outIndices.size());
    }
}

void ClippingRenderer::clipTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const float minX = clip.getMinX(), maxX = clip.getMaxX();
    const float minY = clip.getMinY(), maxY = clip.getMaxY();
    auto inside = [&](const Vertex& v) {
        return v.position.x >= minX && v.position.x <= maxX && v.position.y >= minY &&
               v.position.y <= maxY;
    };
    // The common case needs no cutting, so the corners are copied untouched. Indices start at
    // `base` because earlier triangles already fill the buffer.
    if (inside(a) && inside(b) && inside(c)) {
        const int base = static_cast<int>(outVertices.size());
        outVertices.insert(outVertices.end(), {a, b, c});
        outIndices.insert(outIndices.end(), {base, base + 1, base + 2});
        return;
    }
    Polygon p{a, b, c};
    Polygon q;
    int n = 3;
    // The four passes swap p and q as source and result, so the final polygon is in p. For corners
    // (0,0), (10,0), (0,10) and maxX = 5, the second pass yields (0,0), (5,0), (5,5), (0,10).
    n = clipAgainst(p, n, q, [&](Vec2 v) { return v.x - minX; });
    n = clipAgainst(q, n, p, [&](Vec2 v) { return maxX - v.x; });
    n = clipAgainst(p, n, q, [&](Vec2 v) { return v.y - minY; });
    n = clipAgainst(q, n, p, [&](Vec2 v) { return maxY - v.y; });
    if (n < 3) {
        return;
    }
    // A triangle that only touches the edge leaves a sliver of no area; drop it.
    float twiceArea = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 u = p[i].position, v = p[(i + 1) % n].position;
        twiceArea += u.x * v.y - v.x * u.y;
    }
    // The sum is positive or negative depending on the winding, hence the absolute value.
    if (std::fabs(twiceArea) < 1e-4f) {
        return;
    }
    const int base = static_cast<int>(outVertices.size());
    outVertices.insert(outVertices.end(), p.begin(), p.begin() + n);
    // The result is convex, so a fan from its first corner covers it: 5 corners give (0,1,2),
    // (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < n; ++i) {
        outIndices.insert(outIndices.end(), {base, base + i, base + i + 1});
    }
}

} // namespace engine::ui
