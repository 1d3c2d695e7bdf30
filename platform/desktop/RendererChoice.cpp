#include "platform/desktop/RendererChoice.h"

#include <SDL_render.h>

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

bool hasDriver(const std::vector<std::string>& drivers, std::string_view name) {
    const std::string lower = lowerCase(name);
    return std::any_of(drivers.begin(), drivers.end(),
                       [&](const std::string& driver) { return lowerCase(driver) == lower; });
}

std::string joined(const std::vector<std::string>& drivers) {
    std::string list;
    for (const std::string& driver : drivers) {
        list += (list.empty() ? "" : ", ") + driver;
    }
    return list;
}

} // namespace

std::vector<std::string> sdlRenderDrivers() {
    // SDL's table of drivers is fixed when SDL is built: no SDL_Init needed to read it.
    std::vector<std::string> drivers;
    for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(index, &info) == 0 && info.name) {
            drivers.emplace_back(info.name);
        }
    }
    return drivers;
}

std::string refuseRendererFlag(std::string_view name, const std::vector<std::string>& drivers) {
    if (hasDriver(drivers, name) || lowerCase(name) == kGles2Renderer) {
        return {};
    }
    return "--renderer '" + std::string(name) + "' is not a renderer SDL has here (it has " +
           joined(drivers) + ", and the game's own " + std::string(kGles2Renderer) + ")";
}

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
    std::string passedOver;
    if (!request.environment.empty()) {
        if (request.drivers.empty() || hasDriver(request.drivers, request.environment)) {
            return named(request.environment, "asked for by SDL_RENDER_DRIVER");
        }
        passedOver = "SDL_RENDER_DRIVER '" + request.environment +
                     "' names no renderer SDL has, passed over; ";
    }
    const std::optional<std::string> gl = probeGlRenderer ? probeGlRenderer() : std::nullopt;
    if (!gl) {
        return RendererChoice{std::string(kSoftware), true,
                              passedOver + "no OpenGL context could be made"};
    }
    if (isSoftwareRasteriser(*gl)) {
        return RendererChoice{std::string(kSoftware), true,
                              passedOver + "OpenGL here is " + *gl + ", a software rasteriser"};
    }
    return RendererChoice{"", false, passedOver + "OpenGL here is " + *gl};
}

} // namespace host
