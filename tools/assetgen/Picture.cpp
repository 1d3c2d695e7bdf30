/*
 * Owns a Cairo image surface and passes it on by move, while clone() and scaled() paint into a new
 * picture. A moved-from picture holds a null surface, which the destructor and assignment accept.
 * Its width and height stay as they were, so empty() is the test for it.
 */
#include "tools/assetgen/Picture.h"

#include <cmath>
#include <utility>

namespace assetgen {

Picture::Picture(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), w(width), h(height)
{
}

Picture::Picture(Picture&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)), w(other.w), h(other.h)
{
}

Picture& Picture::operator=(Picture&& other) noexcept
{
    if (this != &other) {
        if (surface)
            cairo_surface_destroy(surface);
        surface = std::exchange(other.surface, nullptr);
        w = other.w;
        h = other.h;
    }
    return *this;
}

Picture::~Picture()
{
    if (surface)
        cairo_surface_destroy(surface);
}

Picture Picture::clone() const
{
    Picture copy(w, h);
    Pen cr(copy);
    cairo_set_source_surface(cr, surface, 0, 0);
    // Replaces the target, alpha included, rather than blending over it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    return copy;
}

Picture Picture::scaled(double factor) const
{
    int sw = std::max(1, static_cast<int>(std::lround(w * factor)));
    int sh = std::max(1, static_cast<int>(std::lround(h * factor)));
    Picture out(sw, sh);
    Pen cr(out);
    // The scale comes from the rounded size, not from factor, so the image fills the whole result:
    // 136 x 129 at 0.5 gives 68 x 65, scaled vertically by 65/129.
    cairo_scale(cr, static_cast<double>(sw) / w, static_cast<double>(sh) / h);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    return out;
}

unsigned Picture::pixel(int x, int y) const
{
    // Pending drawing must reach memory before it is read; x and y must lie inside the picture.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const unsigned*>(data + y * stride + x * 4);
}

} // namespace assetgen
