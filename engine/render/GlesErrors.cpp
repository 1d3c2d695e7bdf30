#include "engine/render/GlesErrors.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

namespace {

const char* errorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "an unknown error";
    }
}

} // namespace

bool GlesErrors::check(const char* call) {
    const GLenum first = glGetError();
    if (first == GL_NO_ERROR) {
        return true;
    }
    // GL may hold several flags; all of them belong to what was just called.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!alreadyLogged(call)) {
        if (loggedCount < kMostCalls) {
            logged[static_cast<std::size_t>(loggedCount++)] = call;
        }
        log("GlesRenderer: %s failed: %s (0x%04x)", call, errorName(first),
            static_cast<unsigned>(first));
    }
    return false;
}

bool GlesErrors::alreadyLogged(const char* call) const {
    for (int i = 0; i < loggedCount; ++i) {
        const char* seen = logged[static_cast<std::size_t>(i)];
        if (seen == call || std::strcmp(seen, call) == 0) {
            return true;
        }
    }
    // Past the table's end nothing more is told: a driver failing in that many ways has said
    // enough already.
    return loggedCount >= kMostCalls;
}

} // namespace engine
