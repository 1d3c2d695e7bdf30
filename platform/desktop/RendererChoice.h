#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// How the window is drawn. OpenGL answered by a software rasteriser (Mesa's llvmpipe or
// softpipe on a machine without a graphics driver, a virtual X server, a remote desktop) costs
// several cores for what SDL's own software renderer draws on one, straight into the window's
// pixels; there the game draws in software. Elsewhere SDL picks its accelerated renderer.
struct RendererChoice {
    // The SDL render driver to ask for; empty: SDL's first accelerated one.
    std::string driver;
    // SDL's software renderer drawing into the window surface itself, with no GL texture in
    // between (SDL_HINT_FRAMEBUFFER_ACCELERATION "0").
    bool windowSurface = false;
    // Why, for the log line: "asked for by --renderer", "OpenGL here is llvmpipe (...)".
    std::string reason;

    bool operator==(const RendererChoice&) const = default;
};

// What was asked for from outside, strongest first.
struct RendererRequest {
    // --renderer NAME
    std::string flag;
    // The SDL_RENDER_DRIVER environment variable.
    std::string environment;
    // The render drivers SDL has, against which the environment's name is checked; empty: any
    // name is taken.
    std::vector<std::string> drivers = {};
};

// --renderer's name for the engine's own OpenGL ES 2 backend (GlesRenderer) in an ES context
// SDL makes, instead of an SDL_Renderer.
inline constexpr std::string_view kGles2Renderer = "gles2";

// The render drivers this SDL was built with, in its order of preference ("opengl",
// "opengles2", "software", ...).
std::vector<std::string> sdlRenderDrivers();

// Why --renderer NAME cannot be drawn with, naming the drivers there are; empty when SDL has a
// driver of that name (SDL matches them case aside).
std::string refuseRendererFlag(std::string_view name, const std::vector<std::string>& drivers);

// Whether a GL_RENDERER string names a rasteriser that runs on the processor.
bool isSoftwareRasteriser(std::string_view glRenderer);

// Decides how to draw. `probeGlRenderer` is asked only when nothing was requested; it returns
// the GL_RENDERER string of a throwaway OpenGL context, or nothing when no context could be
// made (then there is no OpenGL to speak of and the game draws in software too). The
// environment is shared with other programs, so a name in it that SDL lacks is passed over
// (the reason says so) rather than refused; the flag is checked before (refuseRendererFlag).
RendererChoice chooseRenderer(const RendererRequest& request,
                              const std::function<std::optional<std::string>()>& probeGlRenderer);

} // namespace host
