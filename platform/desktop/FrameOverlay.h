#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {
class Director;
class Renderer;
} // namespace engine

namespace host {

// What the last frame cost, as the frame-time overlay shows it.
struct FrameStats {
    double updateMs = 0.0;
    double drawMs = 0.0;
    // Textured quads drawn: every sprite, particle and label glyph is one (two triangles).
    int quads = 0;
    int drawCalls = 0;
    // Texture and blend-mode switches between those calls.
    int textureChanges = 0;
    int blendChanges = 0;
};

// The director's times and the renderer's counts of the last frame.
FrameStats frameStatsOf(const engine::Director& director, const engine::Renderer& renderer);

// The overlay's lines, in the characters PixelFont knows.
std::vector<std::string> overlayLines(const FrameStats& stats);

// Draws the lines in the top-left corner, white on a dark box, through the SDL renderer
// (called between the frame's drawing and its present). The font grows with the window so
// it stays readable on a large or high-DPI screen.
void drawOverlay(SDL_Renderer* renderer, const std::vector<std::string>& lines);

} // namespace host
