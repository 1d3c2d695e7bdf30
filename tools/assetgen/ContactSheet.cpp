/*
 * Collects named pictures as thumbnails and lays the chosen ones out on one PNG sheet. Adding
 * shrinks an oversized picture at once but remembers its real size, which later becomes a caption
 * under the cell. Writing picks entries by name, derives the grid from their number and paints
 * them in the order they were added, leaving the stored entries unchanged.
 */
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/Font.h"
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void ContactSheet::add(const std::string& name, const Picture& picture)
{
    // The tighter side decides: 336 x 84 gives min(0.5, 2) = 0.5 and a 168 x 42 thumbnail. The cap
    // at 1.0 keeps small art from being enlarged.
    double fit = std::min(1.0, std::min(double(kCell) / picture.width(),
                                        double(kCell) / picture.height()));
    entries.push_back({name, fit < 1.0 ? picture.scaled(fit) : picture.clone(), picture.width(),
                       picture.height()});
}

bool ContactSheet::write(const std::string& file, const std::string& filter) const
{
    // The filter is a comma-separated list of name fragments.
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= filter.size();) {
        std::size_t comma = filter.find(',', start);
        if (comma == std::string::npos)
            comma = filter.size();
        // Empty fragments are dropped, since find would match them in every name. A filter of only
        // commas therefore leaves no parts and selects everything, as an empty one does.
        if (comma > start)
            parts.push_back(filter.substr(start, comma - start));
        start = comma + 1;
    }
    std::vector<const Entry*> shown;
    for (const Entry& e : entries) {
        bool match = parts.empty();
        for (const std::string& part : parts)
            match = match || e.name.find(part) != std::string::npos;
        if (match)
            shown.push_back(&e);
    }
    if (shown.empty())
        return false;

    const int cellW = kCell + 16, cellH = kCell + 40;
    // Ten entries give ceil(sqrt(14)) = 4 columns and 3 rows; a single entry would give 2 columns
    // and is cut to 1.
    int columns = std::max(1, std::min<int>(int(shown.size()),
                                            int(std::ceil(std::sqrt(shown.size() * 1.4)))));
    int rows = int((shown.size() + columns - 1) / columns);
    Picture sheet(columns * cellW, rows * cellH);
    Pen cr(sheet);
    Colour::hex(0x2a3142).use(cr);
    cairo_paint(cr);

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Entry& e = *shown[i];
        int cx = int(i % columns) * cellW, cy = int(i / columns) * cellH;
        // A quiet checkerboard shows which parts of a picture are transparent.
        cairo_save(cr);
        cairo_rectangle(cr, cx + 8, cy + 6, kCell, kCell);
        cairo_clip(cr);
        for (int y = 0; y < kCell; y += 12)
            for (int x = 0; x < kCell; x += 12) {
                bool dark = ((x + y) / 12) % 2 == 0;
                Colour::hex(dark ? 0x3a4356 : 0x465068).use(cr);
                cairo_rectangle(cr, cx + 8 + x, cy + 6 + y, 12, 12);
                cairo_fill(cr);
            }
        // Integer halves put the thumbnail on whole pixels, so cairo does not blur it.
        double ox = cx + 8 + (kCell - e.thumbnail.width()) / 2;
        double oy = cy + 6 + (kCell - e.thumbnail.height()) / 2;
        cairo_set_source_surface(cr, e.thumbnail.cairoSurface(), ox, oy);
        cairo_paint(cr);
        cairo_restore(cr);
        Font::draw(cr, e.name, cx + cellW / 2.0, cy + kCell + 20, 11, Colour::hex(0xf0f4ff),
                   Font::Align::Centre);
        Font::draw(cr, std::to_string(e.width) + " x " + std::to_string(e.height),
                   cx + cellW / 2.0, cy + kCell + 34, 10, Colour::hex(0x9aa6c0),
                   Font::Align::Centre);
    }
    return cairo_surface_write_to_png(sheet.cairoSurface(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace assetgen
