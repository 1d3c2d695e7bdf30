/*
 * Packs named pictures into one texture and records in a property list where each one lies and how
 * much margin was cut from it. Frames are trimmed as they are added; write() then finds the first
 * listed texture size that holds them, paints them, and only after that builds the list, whose
 * text needs the final places. An alias has no pixels or place of its own: it keeps the index of
 * another frame, which stays valid because frames are only appended.
 */
#include "tools/assetgen/AtlasBuilder.h"

#include "tools/assetgen/AssetWriter.h"

#include <cstdio>
#include <stb_rect_pack.h>

namespace assetgen {
namespace {

// Gap between frames; the outermost pixel ring of every frame is repeated into it so that
// smooth sampling at a frame's edge never picks up its neighbour.
constexpr int kPad = 2;

std::string fileName(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A trimmed frame's offset is measured from the centre of its source box, so it is a whole
// pixel only when the trimmed span [lo, hi] (`span` pixels) has the parity of the source's
// `full` pixels; when it does not, the span grows by one pixel on the side that has room.
void matchParity(int& lo, int& hi, int& span, int full)
{
    // With full 84 and the span 10..50 (41 pixels) the difference is odd, so the span becomes
    // 10..51 (42 pixels). If hi is already the last pixel, lo moves instead; it cannot drop below
    // 0, because a span that touched both edges would equal full and have returned here.
    if ((full - span) % 2 == 0)
        return;
    if (hi + 1 < full)
        ++hi;
    else
        --lo;
    ++span;
}

} // namespace

AtlasBuilder::AtlasBuilder(std::string base) : basePath(std::move(base)) {}

void AtlasBuilder::add(const std::string& frameName, Picture picture, bool trim)
{
    Frame f;
    f.name = frameName;
    f.picture = std::move(picture);
    trimFrame(f, trim);
    frames.push_back(std::move(f));
}

// The target must already have been added and must own its pixels; naming another alias finds
// nothing. In that case a message is printed and no entry is made.
void AtlasBuilder::alias(const std::string& frameName, const std::string& sameAs)
{
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].name == sameAs && frames[i].aliasOf < 0) {
            Frame f;
            f.name = frameName;
            f.aliasOf = int(i);
            frames.push_back(std::move(f));
            return;
        }
    std::fprintf(stderr, "assetgen: alias %s of unknown frame %s\n", frameName.c_str(),
                 sameAs.c_str());
}

// Finds the box around all pixels whose alpha is not zero, so even the faintest glow is kept. The
// picture itself stays uncropped: its full size is still needed for sourceSize, and the box only
// says which part to copy.
void AtlasBuilder::trimFrame(Frame& f, bool trim) const
{
    const int w = f.picture.width(), h = f.picture.height();
    f.tx = 0;
    f.ty = 0;
    f.tw = w;
    f.th = h;
    if (!trim)
        return;
    cairo_surface_t* s = f.picture.cairoSurface();
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const unsigned* row = reinterpret_cast<const unsigned*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // x1 still at -1 means no pixel was found. A 10 pixel wide picture then starts from column 5
    // alone, and matchParity widens that to 5..6.
    if (x1 < 0) { // nothing visible: keep a tiny centred rect
        x0 = w / 2;
        y0 = h / 2;
        x1 = x0;
        y1 = y0;
    }
    int tw = x1 - x0 + 1, th = y1 - y0 + 1;
    // This may lower x0 or y0, so the fields are filled only afterwards.
    matchParity(x0, x1, tw, w);
    matchParity(y0, y1, th, h);
    f.tx = x0;
    f.ty = y0;
    f.tw = tw;
    f.th = th;
}

bool AtlasBuilder::write(AssetWriter& out)
{
    std::vector<stbrp_rect> rects;
    std::vector<int> owner;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].aliasOf < 0) {
            stbrp_rect r{};
            r.id = int(i);
            // The padding is on both sides, so two neighbouring frames end up at least four pixels
            // apart: one ring pixel and one empty pixel for each.
            r.w = frames[i].tw + kPad * 2;
            r.h = frames[i].th + kPad * 2;
            rects.push_back(r);
        }

    // Ordered from small to large, because the loop below stops at the first size that takes every
    // rectangle.
    static const int sizes[][2] = {{64, 64},     {128, 64},    {128, 128},   {256, 128},
                                   {256, 256},   {512, 256},   {512, 512},   {1024, 512},
                                   {1024, 1024}, {2048, 1024}, {2048, 2048}, {4096, 2048},
                                   {4096, 4096}};
    int texW = 0, texH = 0;
    for (const auto& size : sizes) {
        // One node per pixel of width lets the packer work at full horizontal precision.
        std::vector<stbrp_node> nodes(size[0]);
        stbrp_context ctx;
        stbrp_init_target(&ctx, size[0], size[1], nodes.data(), int(nodes.size()));
        for (auto& r : rects)
            r.was_packed = 0;
        if (stbrp_pack_rects(&ctx, rects.data(), int(rects.size())) == 1) {
            texW = size[0];
            texH = size[1];
            break;
        }
    }
    // Nothing has been written or shown on the sheet at this point, so a failed pack leaves no
    // partial output.
    if (texW == 0) {
        std::fprintf(stderr, "assetgen: %s does not fit a 4096 x 4096 texture\n",
                     basePath.c_str());
        return false;
    }

    Picture texture(texW, texH);
    {
        Pen cr(texture);
        // SOURCE replaces pixels instead of blending them, so translucent edges do not build up
        // over the nine overlapping draws. It would also clear everything outside the picture,
        // which is why each paint is clipped to its own rectangle.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (const auto& r : rects) {
            Frame& f = frames[std::size_t(r.id)];
            f.x = r.x + kPad;
            f.y = r.y + kPad;
            cairo_surface_t* src = f.picture.cairoSurface();
            // The edge ring: the frame drawn shifted by one pixel in each direction first.
            static const int shifts[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1},
                                            {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            // Only the diagonal shifts reach the four corners of the ring. What these copies leave
            // inside the frame is overwritten by the unshifted draw that follows.
            for (const auto& d : shifts) {
                cairo_save(cr);
                cairo_rectangle(cr, f.x + d[0], f.y + d[1], f.tw, f.th);
                cairo_clip(cr);
                cairo_set_source_surface(cr, src, f.x + d[0] - f.tx, f.y + d[1] - f.ty);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_save(cr);
            cairo_rectangle(cr, f.x, f.y, f.tw, f.th);
            cairo_clip(cr);
            cairo_set_source_surface(cr, src, f.x - f.tx, f.y - f.ty);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    for (Frame& f : frames)
        out.sheet(f.name, f.aliasOf < 0 ? f.picture : frames[std::size_t(f.aliasOf)].picture);

    // The frames were just shown one by one, so the packed texture is kept off the sheet.
    out.png(basePath + ".png", texture, false);
    out.text(basePath + ".plist", plistText(texW, texH));
    return true;
}

std::string AtlasBuilder::plistText(int texW, int texH) const
{
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    s += "    <key>frames</key>\n    <dict>\n";
    char buf[512];
    for (const Frame& fr : frames) {
        // An alias is listed under its own name with the rectangle, offset and size of the frame
        // it points to.
        const Frame& f = fr.aliasOf >= 0 ? frames[std::size_t(fr.aliasOf)] : fr;
        const int sw = f.picture.width(), sh = f.picture.height();
        // Centre of the trimmed rect minus centre of the source, y up; whole pixels by
        // construction (see trimFrame).
        const int ox = (2 * f.tx + f.tw - sw) / 2;
        // With a source height of 67, a top margin of 5 and a trimmed height of 41, this gives (67
        // - 10 - 41) / 2 = 8: the kept part sits 8 pixels above the centre.
        const int oy = (sh - 2 * f.ty - f.th) / 2;
        // Names go into the XML as they are, so they must not contain characters such as & or <.
        std::snprintf(buf, sizeof buf,
                      "        <key>%s</key>\n"
                      "        <dict>\n"
                      "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "            <key>offset</key><string>{%d,%d}</string>\n"
                      "            <key>rotated</key><false/>\n"
                      "            <key>sourceSize</key><string>{%d,%d}</string>\n"
                      "        </dict>\n",
                      fr.name.c_str(), f.x, f.y, f.tw, f.th, ox, oy, sw, sh);
        s += buf;
    }
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    std::snprintf(buf, sizeof buf,
                  "        <key>format</key><integer>2</integer>\n"
                  "        <key>textureFileName</key><string>%s</string>\n"
                  "        <key>size</key><string>{%d,%d}</string>\n",
                  fileName(basePath + ".png").c_str(), texW, texH);
    s += buf;
    s += "    </dict>\n</dict>\n</plist>\n";
    return s;
}

} // namespace assetgen
