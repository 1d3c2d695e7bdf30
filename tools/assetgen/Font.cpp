/*
 * Keeps one font face for the whole program and selects, measures and draws with it on cairo
 * contexts. Loading opens the file through FreeType and wraps the result for cairo; measuring and
 * drawing then go through the same selection step, so widths agree with what is drawn. Loading
 * must come before any text is drawn, and unloading after the last use.
 */
#include "tools/assetgen/Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {
namespace {

FT_Library library = nullptr;
FT_Face face = nullptr;
cairo_font_face_t* cairoFace = nullptr;

} // namespace

bool Font::load(const std::string& path)
{
    if (cairoFace)
        return true;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        // Undoing the library start lets a later load begin afresh, perhaps with another path.
        FT_Done_FreeType(library);
        library = nullptr;
        return false;
    }
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    return true;
}

void Font::unload()
{
    // The cairo face only refers to the FreeType face, which in turn belongs to the library, so
    // they are released in that order.
    if (cairoFace) {
        cairo_font_face_destroy(cairoFace);
        cairoFace = nullptr;
    }
    if (face) {
        FT_Done_Face(face);
        face = nullptr;
    }
    if (library) {
        FT_Done_FreeType(library);
        library = nullptr;
    }
}

void Font::use(cairo_t* cr, double size) { useFace(cr, cairoFace, size); }

void Font::useFace(cairo_t* cr, cairo_font_face_t* fontFace, double size)
{
    cairo_set_font_face(cr, fontFace);
    cairo_set_font_size(cr, size);
    // Fixed rendering options: unhinted grey antialiasing gives the same pixels everywhere.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double Font::textWidth(cairo_t* cr, const std::string& text, double size)
{
    cairo_save(cr);
    use(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // The advance, not the ink width, so trailing spaces count and the result matches the
    // alignment in draw.
    return ext.x_advance;
}

void Font::draw(cairo_t* cr, const std::string& text, double x, double y, double size,
                const Colour& fill, Align align, double outline, const Colour& ink,
                cairo_pattern_t* pattern)
{
    cairo_save(cr);
    use(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double start = x;
    if (align == Align::Centre)
        start = x - ext.x_advance / 2.0;
    else if (align == Align::Right)
        start = x - ext.x_advance;
    cairo_new_path(cr);
    cairo_move_to(cr, start, y);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        ink.use(cr);
        // Half of a stroke falls inside the letters and is covered by the fill, so the width is
        // doubled: an outline of 3 strokes 6 px and shows 3.
        cairo_set_line_width(cr, outline * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (pattern) {
        cairo_set_source(cr, pattern);
    } else {
        fill.use(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen
