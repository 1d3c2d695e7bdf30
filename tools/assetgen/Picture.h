#pragma once

#include <cairo.h>

namespace assetgen {

// An ARGB32 Cairo image that owns its surface. Pictures move; copying is explicit (clone).
class Picture {
public:
    Picture() = default;
    Picture(int width, int height);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return surface == nullptr; }
    cairo_surface_t* cairoSurface() const { return surface; }

    Picture clone() const;
    // A copy scaled by `factor` with good filtering (used for thumbnails and hangar art).
    Picture scaled(double factor) const;
    // Premultiplied ARGB of one pixel, 0xAARRGGBB.
    unsigned pixel(int x, int y) const;

private:
    cairo_surface_t* surface = nullptr;
    int w = 0;
    int h = 0;
};

// A drawing context on a picture, destroyed with the scope.
class Pen {
public:
    explicit Pen(Picture& picture) : cr(cairo_create(picture.cairoSurface())) {}
    explicit Pen(cairo_surface_t* surface) : cr(cairo_create(surface)) {}
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    ~Pen() { cairo_destroy(cr); }
    operator cairo_t*() const { return cr; }

private:
    cairo_t* cr;
};

} // namespace assetgen
