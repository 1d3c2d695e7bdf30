#pragma once

#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

// Textured triangles blended into 32-bit pixels the way SDL's software renderer draws them,
// without its cost per triangle (a temporary surface, a blit, its set-up): a battle's bullets
// are small pictures at any angle, hundreds a frame.
//
// The rules are SDL's, so the pixels agree with it:
// - corners are cut toward zero to whole pixels (`position` is in output pixels, y down);
// - a pixel is covered when its centre is inside the triangle, or on an edge that is a top or
//   a left edge (the top-left rule), so two triangles sharing an edge cover its pixels once;
// - each covered pixel takes the one texel its centre maps to (no filtering, whatever the
//   texture's smoothing), the texel corners being texCoord times the picture's size, cut to
//   whole texels, those at the far side of each axis drawn in by one, and the mapping the
//   triangle's own barycentric one in whole numbers;
// - the texel is blended "over" in SDL's modulating arithmetic (blendPixelTinted), tinted or
//   not: SDL's triangles never take the shortcut of its plain copies (blendPixelOver).
//
// SDL copies an upright rectangle, even mirrored or turned a quarter, rather than mapping its
// triangles; such triangles are left to it (texturedTriangleFits).

// Pixels in memory, top row first, alpha (when there is one) in the top byte.
struct PixelPlane {
    std::uint32_t* pixels = nullptr;
    // In pixels, not bytes.
    int pitch = 0;
    int wide = 0;
    int high = 0;
};

// A picture's texels (ARGB8888), top row first.
struct TexelPlane {
    const std::uint32_t* texels = nullptr;
    // In texels, not bytes.
    int pitch = 0;
    int wide = 0;
    int high = 0;
};

// The triangle's pixel box, as SDL bounds it (whole pixels of its cut corners), before any
// clip; empty when the triangle covers nothing.
PixelBox texturedTriangleBox(const Vertex& a, const Vertex& b, const Vertex& c);

// Whether blendTexturedTriangle draws this triangle: one colour at all three corners, corners
// within reach, and small enough that SDL's own arithmetic stays exact (larger ones are left to
// SDL, which cuts them its own way). Only the picture's size is read.
bool texturedTriangleFits(const Vertex& a, const Vertex& b, const Vertex& c,
                          const TexelPlane& picture);

// Blends the triangle (a, b, c) of `picture`, tinted by the corners' colour, into `output`,
// only within `clip`. `outputAlpha`: the output keeps an alpha byte (otherwise it is left
// clear where a tint is blended, as SDL leaves it). Returns the pixels drawn. Only for
// triangles that texturedTriangleFits.
long long blendTexturedTriangle(const PixelPlane& output, const PixelBox& clip,
                                const TexelPlane& picture, const Vertex& a, const Vertex& b,
                                const Vertex& c, bool outputAlpha);

} // namespace engine
