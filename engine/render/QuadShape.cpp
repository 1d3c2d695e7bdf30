#include "engine/render/QuadShape.h"

#include <algorithm>
#include <array>

namespace engine {

std::optional<UprightQuad> uprightQuad(const Vertex* vertices, const int* indices) {
    // The four corners: the first triangle's three, and the second's one that is not among
    // them. The second triangle must share exactly two corners with the first.
    std::array<int, 4> corners{indices[0], indices[1], indices[2], -1};
    std::array<int, 2> sharedCorners{-1, -1};
    int shared = 0;
    for (int i = 3; i < 6; ++i) {
        const int index = indices[i];
        if (index == corners[0] || index == corners[1] || index == corners[2]) {
            if (shared < 2) {
                sharedCorners[shared] = index;
            }
            ++shared;
        } else {
            corners[3] = index;
        }
    }
    if (shared != 2 || corners[3] < 0 || corners[0] == corners[1] || corners[1] == corners[2] ||
        corners[0] == corners[2]) {
        return std::nullopt;
    }
    const Vertex& first = vertices[corners[0]];
    float left = first.position.x;
    float right = left;
    float top = first.position.y;
    float bottom = top;
    for (int corner : corners) {
        const Vec2 p = vertices[corner].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!(right > left) || !(bottom > top)) {
        return std::nullopt;
    }
    UprightQuad quad;
    quad.left = left;
    quad.top = top;
    quad.width = right - left;
    quad.height = bottom - top;
    quad.color = first.color;
    bool seen[2][2] = {{false, false}, {false, false}};
    for (int corner : corners) {
        const Vertex& v = vertices[corner];
        if (!(v.color == quad.color)) {
            return std::nullopt;
        }
        const bool atLeft = v.position.x == left;
        const bool atTop = v.position.y == top;
        if ((!atLeft && v.position.x != right) || (!atTop && v.position.y != bottom)) {
            return std::nullopt; // not a corner of the rectangle
        }
        seen[atLeft ? 0 : 1][atTop ? 0 : 1] = true;
    }
    if (!(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1])) {
        return std::nullopt; // two corners in one place
    }
    // The shared edge must be a diagonal: two triangles along one side overlap, and what is
    // blended twice there is not a copy of the picture.
    const Vec2 a = vertices[sharedCorners[0]].position;
    const Vec2 b = vertices[sharedCorners[1]].position;
    if (a.x == b.x || a.y == b.y) {
        return std::nullopt;
    }
    // The texture coordinates at the corners: every corner on the left has the same u, and so
    // on for each side.
    bool uSet[2] = {false, false};
    bool vSet[2] = {false, false};
    for (int corner : corners) {
        const Vertex& v = vertices[corner];
        const int xSide = v.position.x == left ? 0 : 1;
        const int ySide = v.position.y == top ? 0 : 1;
        float& u = xSide == 0 ? quad.u0 : quad.u1;
        float& t = ySide == 0 ? quad.v0 : quad.v1;
        if (!uSet[xSide]) {
            u = v.texCoord.x;
            uSet[xSide] = true;
        } else if (u != v.texCoord.x) {
            return std::nullopt;
        }
        if (!vSet[ySide]) {
            t = v.texCoord.y;
            vSet[ySide] = true;
        } else if (t != v.texCoord.y) {
            return std::nullopt;
        }
    }
    if (!(quad.u1 > quad.u0) || !(quad.v1 > quad.v0)) {
        return std::nullopt; // mirrored, or no picture at all
    }
    return quad;
}

} // namespace engine
