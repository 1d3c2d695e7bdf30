/*
 * Gathers the last frame's times and counts, words them as short text lines and paints those over
 * the picture with plain SDL fills. The host's before-present hook chains the three functions,
 * each feeding the next, and they keep no state between frames.
 */
#include "platform/desktop/FrameOverlay.h"

#include "platform/desktop/PixelFont.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>

namespace host {

FrameStats frameStatsOf(const engine::Director& director, const engine::Renderer& renderer) {
    const engine::Director::FrameTimes& times = director.getLastFrameTimes();
    const engine::StateChanges changes = renderer.getStateChangesLastFrame();
    // Seconds become milliseconds, so 0.004 s is shown as 4.00; 600 triangles count as 300 quads.
    return FrameStats{times.updateSeconds * 1000.0, times.drawSeconds * 1000.0,
                      renderer.getTrianglesLastFrame() / 2, renderer.getDrawCallsLastFrame(),
                      changes.textures, changes.blends};
}

std::vector<std::string> overlayLines(const FrameStats& stats) {
    char update[32];
    char draw[32];
    // The fixed width of six keeps the digits in place as values change, and snprintf cuts an
    // overlong number instead of overrunning the buffer.
    std::snprintf(update, sizeof update, "UPDATE %6.2f MS", stats.updateMs);
    std::snprintf(draw, sizeof draw, "DRAW   %6.2f MS", stats.drawMs);
    return {update, draw, "QUADS  " + std::to_string(stats.quads),
            "CALLS  " + std::to_string(stats.drawCalls),
            "TEXTURE SWAPS " + std::to_string(stats.textureChanges),
            "BLEND SWAPS   " + std::to_string(stats.blendChanges)};
}

void drawOverlay(SDL_Renderer* renderer, const std::vector<std::string>& lines) {
    int width = 0;
    int height = 0;
    // Measured in output pixels, not window points, so the scale follows high-DPI screens.
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || height <= 0) {
        return;
    }
    // Two pixels a font pixel on a 720-pixel-high window.
    const int scale = std::max(1, height / 360);
    const int margin = 2 * scale;
    const int lineHeight = (PixelFont::kGlyphHeight + 3) * scale;
    std::size_t longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, line.size());
    }
    // The last line needs no gap below it, hence the 3 * scale taken off.
    const SDL_Rect box{0, 0,
                       static_cast<int>(longest) * PixelFont::kAdvance * scale + 2 * margin,
                       static_cast<int>(lines.size()) * lineHeight + 2 * margin - 3 * scale};
    // Without blending, the box's alpha of 180 would be ignored and the picture beneath hidden.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 180);
    SDL_RenderFillRect(renderer, &box);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<SDL_Rect> lit = PixelFont::pixels(
            lines[i], margin, margin + static_cast<int>(i) * lineHeight, scale);
        SDL_RenderFillRects(renderer, lit.data(), static_cast<int>(lit.size()));
    }
}

} // namespace host
