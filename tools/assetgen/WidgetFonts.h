#pragma once

#include <cairo.h>
#include <string>

namespace assetgen {

// The two faces of widget text for the preview screens: labels are regular or bold, button
// titles bold. One instance serves every layout drawn in a run: Cairo caches fonts by their
// FreeType face, so faces must not come and go between drawings.
class WidgetFonts {
public:
    WidgetFonts(const std::string& regularFile, const std::string& boldFile);
    ~WidgetFonts();
    WidgetFonts(const WidgetFonts&) = delete;
    WidgetFonts& operator=(const WidgetFonts&) = delete;

    bool ok() const { return faces[0] && faces[1]; }
    // Selects a face at `size` px with the fixed rendering options of every generated picture
    // (Font::useFace).
    void use(cairo_t* cr, double size, bool bold) const;

private:
    void* library = nullptr;   // FT_Library
    void* ftFaces[2] = {};     // FT_Face: regular, bold
    cairo_font_face_t* faces[2] = {};
};

} // namespace assetgen
