#include "platform/desktop/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace host {

namespace {

constexpr std::string_view kSoftware = "software";

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A driver asked for by name. SDL's software renderer is meant to draw straight into the
// window: through a GL texture it costs more than it saves. SDL_FRAMEBUFFER_ACCELERATION in the
// environment still decides that, as SDL lets it.
RendererChoice named(const std::string& driver, std::string reason) {
    return RendererChoice{driver, lowerCase(driver) == kSoftware, std::move(reason)};
}

} // namespace

bool isSoftwareRasteriser(std::string_view glRenderer) {
    // Mesa's gallium rasterisers ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe") and its
    // classic one ("Software Rasterizer"), as GL_RENDERER names them.
    constexpr std::array<std::string_view, 4> kRasterisers = {"llvmpipe", "softpipe",
                                                              "software rasterizer", "swrast"};
    const std::string lower = lowerCase(glRenderer);
    return std::any_of(kRasterisers.begin(), kRasterisers.end(), [&](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

RendererChoice chooseRenderer(const RendererRequest& request,
                              const std::function<std::optional<std::string>()>& probeGlRenderer) {
    if (!request.flag.empty()) {
        return named(request.flag, "asked for by --renderer");
    }
    if (!request.environment.empty()) {
        return named(request.environment, "asked for by SDL_RENDER_DRIVER");
    }
    const std::optional<std::string> gl = probeGlRenderer ? probeGlRenderer() : std::nullopt;
    if (!gl) {
        return RendererChoice{std::string(kSoftware), true, "no OpenGL context could be made"};
    }
    if (isSoftwareRasteriser(*gl)) {
        return RendererChoice{std::string(kSoftware), true,
                              "OpenGL here is " + *gl + ", a software rasteriser"};
    }
    return RendererChoice{"", false, "OpenGL here is " + *gl};
}

} // namespace host
