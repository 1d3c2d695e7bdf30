/*
 * Sets up an off-screen OpenGL ES 2 context in a fixed order: driver pin, display, config,
 * pbuffer, context. A step that fails records its reason and ends the constructor early, leaving
 * the context handle empty, which is what isReady() tests. The destructor therefore copes with a
 * half-built object. Losing the context replaces that one handle and keeps the display, config and
 * pbuffer.
 */
#include "tests/support/EglContext.h"

#include "tests/support/GlDriverPin.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>

namespace test_support {

EglContext::EglContext(int w, int h) : wide(w), high(h) {
    // Comes before the first EGL call, so the driver is already held when EGL loads and later
    // unloads it.
    pinSoftwareGlDriver();
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        fail("no eglGetPlatformDisplayEXT");
        return;
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        fail("no surfaceless EGL display");
        // Cleared after fail() so that the destructor does not terminate a display that was never
        // initialised.
        display = EGL_NO_DISPLAY;
        return;
    }
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,     EGL_RED_SIZE,        8,
                             EGL_GREEN_SIZE,      8,                   EGL_BLUE_SIZE,
                             8,                   EGL_ALPHA_SIZE,      8,
                             EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(display, wanted, &config, 1, &found) || found < 1) {
        fail("no RGBA8 pbuffer config for OpenGL ES 2");
        return;
    }
    const EGLint size[] = {EGL_WIDTH, wide, EGL_HEIGHT, high, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE) {
        fail("no pbuffer");
        return;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // The result can be ignored: on failure the context stays empty and the error is set.
    makeContext();
}

EglContext::~EglContext() {
    if (display == EGL_NO_DISPLAY) {
        return;
    }
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) {
        eglDestroyContext(display, context);
    }
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
    }
    eglTerminate(display);
}

void EglContext::fail(const char* what) {
    char code[32];
    // Reading the EGL error also resets it, so fail() must run before any further EGL call. A
    // failed allocation reads "no pbuffer (EGL error 0x3003)".
    std::snprintf(code, sizeof code, " (EGL error 0x%04x)", static_cast<unsigned>(eglGetError()));
    error = std::string(what) + code;
}

bool EglContext::makeContext() {
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (context == EGL_NO_CONTEXT) {
        fail("no OpenGL ES 2 context");
        return false;
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        fail("the context cannot be made current");
        // Destroyed and cleared so that isReady() turns false and the destructor does not destroy
        // it again.
        eglDestroyContext(display, context);
        context = EGL_NO_CONTEXT;
        return false;
    }
    return true;
}

// Returns false when there was no context to lose or no new one could be made. After such a
// failure a further call does not try again. GL object names from before the call mean nothing in
// the new context.
bool EglContext::loseContext() {
    if (context == EGL_NO_CONTEXT) {
        return false;
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    context = EGL_NO_CONTEXT;
    return makeContext();
}

std::string EglContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when no context is current, and a std::string must not be built from
    // null.
    return name ? name : "";
}

std::vector<std::uint8_t> EglContext::readPixels() const {
    const auto rowBytes = static_cast<std::size_t>(wide) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(high));
    // A renderer may have left its own target bound; the pbuffer is framebuffer 0, which stays
    // bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, wide, high, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < high; ++row) {
        // GL hands over the bottom row first, so with 720 rows the top row is copied from row 719.
        const std::uint8_t* from = bottomUp.data() + static_cast<std::size_t>(high - 1 - row) * rowBytes;
        std::copy(from, from + rowBytes, topDown.data() + static_cast<std::size_t>(row) * rowBytes);
    }
    return topDown;
}

} // namespace test_support
