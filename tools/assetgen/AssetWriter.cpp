/*
 * Writes finished pictures and strings as files below one output folder and hands pictures on to
 * an optional contact sheet. Each write first asks pathFor for its full path, which also makes the
 * folders and counts the file. A failed write prints a message and raises a counter instead of
 * stopping, so a caller can run all its writes and ask ok() once at the end.
 */
#include "tools/assetgen/AssetWriter.h"

#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stb_image_write.h>
#include <vector>

namespace assetgen {

AssetWriter::AssetWriter(std::string outputDir, ContactSheet* sheet)
    : root(std::move(outputDir)), contactSheet(sheet)
{
}

std::string AssetWriter::pathFor(const std::string& relative)
{
    std::filesystem::path p = std::filesystem::path(root) / relative;
    // An error here is dropped; a folder that could not be made shows up as a failed write in the
    // caller.
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    // Counts attempts, so a file whose write then fails is included.
    ++files;
    return p.string();
}

void AssetWriter::sheet(const std::string& name, const Picture& picture)
{
    if (contactSheet)
        contactSheet->add(name, picture);
}

void AssetWriter::png(const std::string& relative, const Picture& picture, bool showOnSheet)
{
    std::string path = pathFor(relative);
    if (cairo_surface_write_to_png(picture.cairoSurface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ++failures;
    }
    if (showOnSheet)
        sheet(relative, picture);
}

void AssetWriter::jpeg(const std::string& relative, const Picture& picture, unsigned background)
{
    std::string path = pathFor(relative);
    cairo_surface_t* s = picture.cairoSurface();
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = picture.width(), h = picture.height();
    double bg[3] = {double((background >> 16) & 0xff), double((background >> 8) & 0xff),
                    double(background & 0xff)};
    std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned px = *reinterpret_cast<const unsigned*>(data + y * stride + x * 4);
            double a = ((px >> 24) & 0xff) / 255.0;
            // Premultiplied colour over the background.
            double c[3] = {double((px >> 16) & 0xff), double((px >> 8) & 0xff), double(px & 0xff)};
            for (int k = 0; k < 3; ++k) {
                // The colour is already multiplied by alpha, so only the background is scaled.
                // Pixel 0x80800000 over white gives red 128 + 127 = 255 and green 0 + 127 = 127.
                double v = c[k] + bg[k] * (1.0 - a);
                rgb[(std::size_t(y) * w + x) * 3 + k] = static_cast<unsigned char>(
                    std::min(255.0, v + 0.5));
            }
        }
    if (!stbi_write_jpg(path.c_str(), w, h, 3, rgb.data(), 92)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ++failures;
    }
    sheet(relative, picture);
}

void AssetWriter::text(const std::string& relative, const std::string& content)
{
    std::string path = pathFor(relative);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << content;
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ++failures;
    }
}

} // namespace assetgen
