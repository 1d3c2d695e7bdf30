// assetgen: bakes every picture, atlas, particle file and sound of the game.
//
//   assetgen --out DIR [--font FILE] [--stamp FILE] [--contact-sheet FILE.png [--only TEXT]]
//            [--no-sound] [--preview DIR [--layouts DIR]] [--verbose]
//   assetgen --icons DIR
//
// --icons writes only the program's icons, DIR/<n>x<n>/apps/cirrus.png, for the install's
// hicolor theme.
//
// --preview composes mock battle and title screens from the baked atlases, and the widget
// screens from the layout files found in --layouts (default: the output folder, where the build
// copies them).
//
// The output is the same bytes on every run: all randomness comes from fixed seeds.

#include "tools/assetgen/AppIcon.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Font.h"
#include "tools/assetgen/Preview.h"
#include "tools/assetgen/Sounds.h"

#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr, "usage: assetgen --out DIR [--font FILE] [--stamp FILE] "
                         "[--contact-sheet FILE.png [--only TEXT]] [--no-sound] "
                         "[--preview DIR [--layouts DIR]] [--verbose]\n"
                         "       assetgen --icons DIR\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir, stamp, sheetFile, only, previewDir, layoutsDir, iconsDir;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    bool sound = true, verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--out")
            outDir = value();
        else if (a == "--font")
            font = value();
        else if (a == "--stamp")
            stamp = value();
        else if (a == "--contact-sheet")
            sheetFile = value();
        else if (a == "--only")
            only = value();
        else if (a == "--preview")
            previewDir = value();
        else if (a == "--layouts")
            layoutsDir = value();
        else if (a == "--icons")
            iconsDir = value();
        else if (a == "--no-sound")
            sound = false;
        else if (a == "--verbose")
            verbose = true;
        else {
            usage();
            return 2;
        }
    }
    if (!iconsDir.empty()) {
        const bool written = assetgen::writeAppIcons(iconsDir, "cirrus");
        cairo_debug_reset_static_data();
        return written ? 0 : 1;
    }
    if (outDir.empty() && sheetFile.empty()) {
        usage();
        return 2;
    }
    if (outDir.empty())
        outDir = sheetFile + ".d"; // a contact sheet alone still needs somewhere to bake to
    if (!assetgen::Font::load(font)) {
        std::fprintf(stderr, "assetgen: cannot load the font %s\n", font.c_str());
        return 1;
    }

    assetgen::ContactSheet sheet;
    assetgen::AssetWriter out(outDir, sheetFile.empty() ? nullptr : &sheet);
    using Clock = std::chrono::steady_clock;
    auto step = [&](const char* what, void (*fn)(assetgen::AssetWriter&)) {
        auto t0 = Clock::now();
        fn(out);
        if (verbose)
            std::fprintf(stderr, "  %-12s %6.2f s\n", what,
                         std::chrono::duration<double>(Clock::now() - t0).count());
    };
    auto start = Clock::now();
    step("player", assetgen::writePlayerAssets);
    step("enemies", assetgen::writeEnemyAssets);
    step("bosses", assetgen::writeBossAssets);
    step("bullets", assetgen::writeBulletAssets);
    step("effects", assetgen::writeEffectAssets);
    step("items", assetgen::writeItemAssets);
    step("levels", assetgen::writeLevelAssets);
    step("battle ui", assetgen::writeBattleUiAssets);
    step("menus", assetgen::writeMenuAssets);
    step("widgets", assetgen::writeWidgetAssets);
    if (sound) {
        step("effects snd", assetgen::writeSoundEffects);
        step("music", assetgen::writeMusic);
    }
    bool ok = out.ok();
    if (!sheetFile.empty() && !sheet.write(sheetFile, only)) {
        std::fprintf(stderr, "assetgen: cannot write the contact sheet %s\n", sheetFile.c_str());
        ok = false;
    }
    if (!previewDir.empty())
        assetgen::writePreviews(outDir, layoutsDir.empty() ? outDir : layoutsDir, font,
                                previewDir);
    if (verbose)
        std::fprintf(stderr, "assetgen: %d files in %.2f s\n", out.fileCount(),
                     std::chrono::duration<double>(Clock::now() - start).count());

    assetgen::Font::unload();
    cairo_debug_reset_static_data();
    if (!ok)
        return 1;
    if (!stamp.empty())
        std::ofstream(stamp, std::ios::trunc) << "generated\n";
    return 0;
}
