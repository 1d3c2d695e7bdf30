#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <vector>

namespace engine {

// SDL's software renderer maps a texture onto a triangle in 32-bit integer arithmetic: it
// multiplies the whole texel coordinates of the triangle's third corner by twice the
// triangle's area counted in half pixels. For a large triangle whose third corner lies far into
// its texture that product overflows, and the triangle's pixels then come from the wrong places,
// rows away or past the texture's end: the picture tears along the triangle's edge and shows
// strips of what belongs elsewhere. A full-screen picture drawn bent (a shaken grid's cell) is
// such a triangle at any window size.
//
// Positions here are where SDL is handed them (output pixels, y down), before SDL's own render
// scale, which `scaleX` and `scaleY` give; texel coordinates are texCoord times the texture's
// size, cut toward zero, as SDL takes them.

struct TriangleMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

struct RenderScale {
    float x = 1.0f;
    float y = 1.0f;
};

// Whether SDL's software renderer maps a texture of `textureWide` x `textureHigh` onto the
// triangle (first, second, third) without overflowing.
bool softwareBlitterFits(const Vertex& first, const Vertex& second, const Vertex& third,
                         RenderScale scale, int textureWide, int textureHigh);

// The triangles `indices[0..indexCount)` over `vertices`, made fit for SDL's software renderer.
// A triangle that does not fit is turned, its corners kept in their cyclic order, so that its
// corner nearest the texture's origin comes third; it still covers the same pixels with the
// same texels, since SDL's result does not depend on which corner comes first. Where no turn
// is enough the triangle is cut into four at its edges' midpoints, again until the pieces fit.
// The vertices keep their places in `out.vertices` (the pieces' new corners follow them), so a
// corner shared by several triangles keeps one position for all of them.
//
// Six indices that make an upright rectangle are left as they are: SDL copies such a pair
// rather than mapping it, and a turned corner would cost it that.
//
// False, with `out` left alone, when every triangle fits as given: the caller hands SDL the
// triangles unchanged.
bool fitForSoftwareBlitter(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                           std::size_t indexCount, RenderScale scale, int textureWide,
                           int textureHigh, TriangleMesh& out);

} // namespace engine
