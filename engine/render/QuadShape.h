#pragma once

#include "engine/render/Renderer.h"

#include <optional>

namespace engine {

// A pair of triangles that together are an upright rectangle of a picture, in output pixels:
// a sprite drawn without rotation, skew or a colour that varies across it. SDL's software
// renderer draws such a pair as a copy of the picture's rectangle; knowing it here lets the
// backend pick that copy's source itself.
struct UprightQuad {
    // Where it lands, in pixels (y down).
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // The picture's rectangle, in texture coordinates [0, 1] (v down).
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    Color4B color;
};

// The six indices `indices[0..5]` as two triangles sharing an edge, (a, b, c) and (c, b, d) or
// any order of their corners, over `vertices`. An upright quad when the four corners are an
// axis-aligned rectangle of positive size, the texture coordinates follow the positions without
// a mirror (u grows with x, v with y), and all four corners have one colour.
std::optional<UprightQuad> uprightQuad(const Vertex* vertices, const int* indices);

} // namespace engine
