/*
 * Opens two font files with FreeType and wraps them as Cairo faces, index 0 regular and 1 bold,
 * for use() to pick from until the destructor releases them.
 */
#include "tools/assetgen/WidgetFonts.h"

#include "tools/assetgen/Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

WidgetFonts::WidgetFonts(const std::string& regularFile, const std::string& boldFile)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return;
    library = lib;
    const std::string files[2] = {regularFile, boldFile};
    for (int i = 0; i < 2; ++i) {
        FT_Face face = nullptr;
        // A file that fails to open leaves its slot null, and the other is still tried.
        if (FT_New_Face(lib, files[i].c_str(), 0, &face) != 0)
            continue;
        ftFaces[i] = face;
        faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    // Without the regular face every label is bold.
    if (!faces[0] && faces[1])
        faces[0] = cairo_font_face_reference(faces[1]);
}

WidgetFonts::~WidgetFonts()
{
    // After the fallback both slots hold one face, each with its own reference, so both are
    // destroyed.
    for (cairo_font_face_t* f : faces)
        if (f)
            cairo_font_face_destroy(f);
    for (void* f : ftFaces)
        if (f)
            FT_Done_Face(static_cast<FT_Face>(f));
    if (library)
        FT_Done_FreeType(static_cast<FT_Library>(library));
}

void WidgetFonts::use(cairo_t* cr, double size, bool bold) const
{
    Font::useFace(cr, faces[bold ? 1 : 0], size);
}

} // namespace assetgen
