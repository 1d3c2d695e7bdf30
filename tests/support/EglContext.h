#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// An OpenGL ES 2 context without a display: Mesa's surfaceless EGL platform (its software
// rasteriser on a machine without a graphics card) and a pbuffer of the asked size as the
// default framebuffer. Current on this thread while it lives.
class EglContext {
public:
    EglContext(int wide, int high);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Whether a context is current; why not, when it is not.
    bool isReady() const { return context != EGL_NO_CONTEXT; }
    const std::string& getError() const { return error; }
    // GL_RENDERER of the context ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string rendererName() const;

    // The context is destroyed with every object in it, and a fresh one made current, as when
    // a phone takes the surface and the context away.
    bool loseContext();

    // The pbuffer's pixels as RGBA8, rows top to bottom.
    std::vector<std::uint8_t> readPixels() const;
    int getWide() const { return wide; }
    int getHigh() const { return high; }

private:
    bool makeContext();
    void fail(const char* what);

    int wide;
    int high;
    std::string error;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

} // namespace test_support
