#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

// Untextured shapes for panel backgrounds, panel borders and the focus highlight.

// Fills `rect` (in node space) mapped by `nodeToWorld`.
void fillRect(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& rect,
              const Color4B& color);

// A frame of `thickness` pixels drawn inside the edge of `rect` (in node space).
void strokeRectInside(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& rect,
                      float thickness, const Color4B& color);

} // namespace engine::ui
