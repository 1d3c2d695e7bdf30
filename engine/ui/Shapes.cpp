/*
 * Draws plain coloured rectangles and frames as triangles with texture id 0 and alpha blending. A
 * frame is made of four strips that each go through fillRect, so the transform and the skipping of
 * empty or fully transparent shapes are handled in one place.
 */
#include "engine/ui/Shapes.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine::ui {

void fillRect(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& rect,
              const Color4B& color) {
    if (rect.size.width <= 0.0f || rect.size.height <= 0.0f || color.a == 0) {
        return;
    }
    const Vertex vertices[4] = {
        {nodeToWorld.apply(Vec2{rect.getMinX(), rect.getMinY()}), {0, 1}, color},
        {nodeToWorld.apply(Vec2{rect.getMaxX(), rect.getMinY()}), {1, 1}, color},
        {nodeToWorld.apply(Vec2{rect.getMaxX(), rect.getMaxY()}), {1, 0}, color},
        {nodeToWorld.apply(Vec2{rect.getMinX(), rect.getMaxY()}), {0, 0}, color},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(0, BlendMode::Alpha, vertices, 4, kIndices, 6);
}

void strokeRectInside(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& rect,
                      float thickness, const Color4B& color) {
    const float w = rect.size.width, h = rect.size.height;
    // Half of each side is the limit, so opposite strips cannot overlap. A 10 by 4 rectangle with
    // thickness 3 gets t = 2, and its side strips then have height 0, which fillRect skips.
    const float t = std::min({thickness, w * 0.5f, h * 0.5f});
    if (t <= 0.0f) {
        return;
    }
    const float x = rect.getMinX(), y = rect.getMinY();
    fillRect(renderer, nodeToWorld, Rect{x, y, w, t}, color);
    fillRect(renderer, nodeToWorld, Rect{x, y + h - t, w, t}, color);
    // The side strips leave out the corners already covered by the bottom and top strips;
    // otherwise a translucent colour would blend twice there.
    fillRect(renderer, nodeToWorld, Rect{x, y + t, t, h - 2 * t}, color);
    fillRect(renderer, nodeToWorld, Rect{x + w - t, y + t, t, h - 2 * t}, color);
}

} // namespace engine::ui
