#include "platform/desktop/GlProbe.h"

#include <SDL.h>

namespace host {

namespace {

// From the OpenGL headers, which the game does not otherwise need.
constexpr unsigned int kGlRenderer = 0x1F01;
using GetString = const unsigned char* (*)(unsigned int);

} // namespace

std::optional<std::string> probeGlRenderer() {
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16,
                                          16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        return std::nullopt;
    }
    std::optional<std::string> name;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (text) {
            name = reinterpret_cast<const char*>(text);
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return name;
}

} // namespace host
