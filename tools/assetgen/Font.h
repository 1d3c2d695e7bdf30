#pragma once

#include "tools/assetgen/Colour.h"

#include <cairo.h>
#include <string>

namespace assetgen {

// The bold sans face used for every word drawn into a picture, loaded straight from its file
// through FreeType so that the result does not depend on the machine's font configuration.
class Font {
public:
    enum class Align { Left, Centre, Right };

    // Loads the face once; false when the file cannot be read.
    static bool load(const std::string& path);
    static void unload();

    // Selects the face at `size` px on the context.
    static void use(cairo_t* cr, double size);
    // Selects any face at `size` px with the fixed rendering options of every generated
    // picture, so that widget text in the previews comes out as the words in the art do.
    static void useFace(cairo_t* cr, cairo_font_face_t* face, double size);
    static double textWidth(cairo_t* cr, const std::string& text, double size);
    // Draws `text` with its baseline at y; an outline of `outline` px (0: none) goes under the
    // fill. `fill` may be a gradient laid over the text's box when `pattern` is given.
    static void draw(cairo_t* cr, const std::string& text, double x, double y, double size,
                     const Colour& fill, Align align = Align::Left, double outline = 0.0,
                     const Colour& ink = kInk, cairo_pattern_t* pattern = nullptr);
};

} // namespace assetgen
