#include "tools/assetgen/Preview.h"

#include "tools/assetgen/Font.h"
#include "tools/assetgen/Picture.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace assetgen {
namespace {

// Frames of the baked atlases, looked up by name.
class Library {
public:
    explicit Library(std::string dir) : root(std::move(dir)) {}
    ~Library()
    {
        for (auto& [name, s] : textures)
            cairo_surface_destroy(s);
    }

    void load(const std::string& plist)
    {
        std::ifstream f(root + "/" + plist);
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string text = ss.str();
        const std::string png = plist.substr(0, plist.size() - 6) + ".png";
        cairo_surface_t* tex = picture(png);
        std::size_t pos = text.find("<key>frames</key>");
        while ((pos = text.find("<key>", pos + 1)) != std::string::npos) {
            std::size_t end = text.find("</key>", pos);
            std::string name = text.substr(pos + 5, end - pos - 5);
            if (name == "metadata")
                break;
            if (name == "frame" || name == "offset" || name == "rotated" || name == "sourceSize")
                continue;
            Frame fr{};
            fr.texture = tex;
            std::size_t r = text.find("<string>{{", end);
            std::sscanf(text.c_str() + r + 8, "{{%d,%d},{%d,%d}}", &fr.x, &fr.y, &fr.w, &fr.h);
            std::size_t o = text.find("<key>offset</key><string>", end);
            std::sscanf(text.c_str() + o + 25, "{%d,%d}", &fr.ox, &fr.oy);
            std::size_t s = text.find("<key>sourceSize</key><string>", end);
            std::sscanf(text.c_str() + s + 29, "{%d,%d}", &fr.sw, &fr.sh);
            frames[name] = fr;
        }
    }

    cairo_surface_t* picture(const std::string& file)
    {
        auto it = textures.find(file);
        if (it != textures.end())
            return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((root + "/" + file).c_str());
        textures[file] = s;
        return s;
    }

    // Draws a frame with its centre (anchor 0.5, 0.5) at (x, y) in y-down pixels.
    void draw(cairo_t* cr, const std::string& name, double x, double y, double scale = 1.0,
              double rotation = 0.0, bool nearest = false, double ax = 0.5, double ay = 0.5)
    {
        auto it = frames.find(name);
        if (it == frames.end()) {
            std::fprintf(stderr, "preview: no frame %s\n", name.c_str());
            return;
        }
        const Frame& f = it->second;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rotation * M_PI / 180.0);
        cairo_scale(cr, scale, scale);
        // Top-left of the trimmed picture inside its source box, y down.
        double left = (f.sw - f.w) / 2.0 + f.ox - f.sw * ax;
        double top = (f.sh - f.h) / 2.0 - f.oy - f.sh * ay;
        cairo_rectangle(cr, left, top, f.w, f.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, f.texture, left - f.x, top - f.y);
        if (nearest)
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }

private:
    struct Frame {
        cairo_surface_t* texture;
        int x, y, w, h, ox, oy, sw, sh;
    };
    std::string root;
    std::map<std::string, cairo_surface_t*> textures;
    std::map<std::string, Frame> frames;
};

void battle(Library& lib, int m, const std::string& file)
{
    Picture pic(1280, 720);
    Pen cr(pic);
    char n[64];
    std::snprintf(n, sizeof n, "LevelMapStop%02d.png", m);
    lib.draw(cr, n, 640, 360, 2.0, 0, true);
    std::snprintf(n, sizeof n, "LevelMap%02d.png", m);
    const double seam = 300;
    lib.draw(cr, n, 640, seam + 360);
    std::snprintf(n, sizeof n, "LevelMapLow%02d.png", m);
    lib.draw(cr, n, 500, 120, 2.0, 0, true);
    const double mids[4][2] = {{330, 420}, {930, 200}, {1000, 560}, {420, 120}};
    for (int k = 1; k <= 4; ++k) {
        std::snprintf(n, sizeof n, "LevelMiddle%02d_%02d.png", m, k);
        lib.draw(cr, n, mids[k - 1][0], mids[k - 1][1], m == 2 ? 1.5 : 2.0, m == 2 ? 20.0 * k : 0,
                 true);
    }
    std::snprintf(n, sizeof n, "LevelMap%02d.png", m);
    lib.draw(cr, n, 640, seam - 360);
    // Enemies with their fans of shots, the player with a volley, items, a blast.
    const int kinds[5] = {1, 3, 7, 9, 5};
    for (int i = 0; i < 5; ++i) {
        std::snprintf(n, sizeof n, "Enemy%02d01.png", kinds[i] + ((m + i) % 3));
        double ex = 220 + i * 210, ey = 170 + (i % 2) * 70;
        lib.draw(cr, n, ex, ey);
        for (int b = 0; b < 3; ++b)
            lib.draw(cr, "Bullet21_01.png", ex + (b - 1) * 26 * (1 + i * 0.1), ey + 60 + b % 2 * 30 + i * 12);
    }
    for (int b = 0; b < 7; ++b)
        lib.draw(cr, "Bullet14_01.png", 760 + b * 28, 360 + std::abs(b - 3) * 14);
    std::snprintf(n, sizeof n, "Player%02d.png", (m - 1) % 4 + 1);
    lib.draw(cr, n, 640, 600);
    for (int v = 0; v < 4; ++v) {
        lib.draw(cr, "Bullet02_01.png", 640, 500 - v * 90);
        for (int s : {-1, 1})
            lib.draw(cr, "Bullet01_01.png", 640 + s * 30, 520 - v * 90);
    }
    lib.draw(cr, "Bullet24_02.png", 560, 470);
    lib.draw(cr, "Explode0105.png", 470, 300);
    lib.draw(cr, "Item0101.png", 860, 520);
    lib.draw(cr, "Item0801.png", 520, 420);
    lib.draw(cr, "Item0901.png", 500, 450);
    lib.draw(cr, "Item1003.png", 540, 445);
    lib.draw(cr, "hit0102.png", 470, 250, 0.3);
    // The HUD as the battle places it.
    lib.draw(cr, "GameUI_Left.png", 0, 0, 1, 0, false, 0, 0);
    lib.draw(cr, "GameUI_Center.png", 640, 0, 1, 0, false, 0.5, 0);
    lib.draw(cr, "GameUI_Right.png", 1280, 0, 1, 0, false, 1, 0);
    lib.draw(cr, "HP_New.png", 640 - 210 + 23, 21, 1, 0, false, 0, 0.5);
    lib.draw(cr, "PlaneCountNew.png", 54, 24);
    lib.draw(cr, "PlaneCountNew.png", 90, 26);
    lib.draw(cr, "BombPicNew.png", 1280 - 56 - 100, 720 - 56);
    cairo_surface_t* font = lib.picture("font/Font17.png");
    const char* score = "0012340";
    for (int i = 0; i < 7; ++i) {
        int cell = score[i] - '/';
        cairo_save(cr);
        double x = 980 + 195 + i * 10, y = 64 - 38 - 8.5;
        cairo_rectangle(cr, x, y, 10, 17);
        cairo_clip(cr);
        cairo_set_source_surface(cr, font, x - cell * 10, y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (m == 1) {
        lib.draw(cr, "ScreenTipBack.png", 0, 0, 1, 0, false, 0, 0);
        lib.draw(cr, "ScreenTip.png", 200, 0, 1, 0, false, 0, 0);
    }
    cairo_surface_write_to_png(pic.cairoSurface(), file.c_str());
}

void bossFight(Library& lib, int m, const std::string& file)
{
    Picture pic(1280, 720);
    Pen cr(pic);
    char n[64];
    std::snprintf(n, sizeof n, "LevelMapStop%02d.png", m);
    lib.draw(cr, n, 640, 360, 2.0, 0, true);
    std::snprintf(n, sizeof n, "LevelMap%02d.png", m);
    lib.draw(cr, n, 640, 360);
    std::snprintf(n, sizeof n, "Boss%02d.png", m);
    lib.draw(cr, n, 640, 720 - 0.69 * 720);
    for (int j = 0; j < 30; ++j) {
        double a = j * 12 * M_PI / 180;
        lib.draw(cr, m >= 4 ? "Bullet06_01.png" : "Bullet14_01.png", 640 + std::sin(a) * 170,
                 223 + std::cos(a) * 170, 1, 180 - j * 12);
    }
    for (int i = 0; i < 5; ++i)
        lib.draw(cr, "Bullet11_01.png", 580, 330 + i * 90);
    lib.draw(cr, "Bullet00_01.png", 820, 420, 1, 200);
    std::snprintf(n, sizeof n, "Player%02d.png", (m - 1) % 4 + 1);
    lib.draw(cr, n, 700, 600);
    lib.draw(cr, "Bosstip_31.png", 640, 720 - 432);
    std::snprintf(n, sizeof n, "BossName%d.png", m);
    lib.draw(cr, n, 680, 720 - 500 + 120);
    lib.draw(cr, "GameUI_Left.png", 0, 0, 1, 0, false, 0, 0);
    lib.draw(cr, "BossHPB.png", 0.38 * 360, 64);
    lib.draw(cr, "BossHPB2.png", 0.38 * 360 - 130 + 15, 64, 1, 0, false, 0, 0.5);
    lib.draw(cr, "BossHPF.png", 0.38 * 360 - 130 + 15, 63, 1, 0, false, 0, 0.5);
    lib.draw(cr, "GameUI_Center.png", 640, 0, 1, 0, false, 0.5, 0);
    lib.draw(cr, "GameUI_Right.png", 1280, 0, 1, 0, false, 1, 0);
    cairo_surface_write_to_png(pic.cairoSurface(), file.c_str());
}

void title(Library& lib, const std::string& file)
{
    Picture pic(1280, 720);
    Pen cr(pic);
    lib.draw(cr, "BackGroundImage.png", 640, 360);
    lib.draw(cr, "MainSceneStart.png", 220, 720 - 140);
    lib.draw(cr, "kuang0003.png", 220, 720 - 140);
    cairo_surface_write_to_png(pic.cairoSurface(), file.c_str());
}

void hangar(Library& lib, const std::string& file)
{
    Picture pic(1280, 720);
    Pen cr(pic);
    cairo_set_source_surface(cr, lib.picture("UI/SelectUI/background.png"), 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, lib.picture("UI/SelectUI/plane_2.png"), 120, 720 - 80 - 360);
    cairo_paint(cr);
    lib.draw(cr, "Planelock.png", 330, 720 - 260);
    lib.draw(cr, "ShopBuyButton1.png", 320, 720 - 68);
    lib.draw(cr, "Player02.png", 900, 300);
    lib.draw(cr, "Boss03.png", 900, 520, 0.6);
    lib.draw(cr, "BossName3.png", 900, 660);
    cairo_surface_t* digits = lib.picture("UI/SelectUI/GUI/labelatlasimg.png");
    const char* armour = "140";
    for (int i = 0; i < 3; ++i) {
        int cell = armour[i] - '0';
        cairo_save(cr);
        double x = 640 + i * 24, y = 100;
        cairo_rectangle(cr, x, y, 24, 32);
        cairo_clip(cr);
        cairo_set_source_surface(cr, digits, x - cell * 24, y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    lib.draw(cr, "chackBoxTag.png", 760, 116);
    cairo_surface_write_to_png(pic.cairoSurface(), file.c_str());
}

} // namespace

bool writePreviews(const std::string& assetsDir, const std::string& outDir)
{
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    Library lib(assetsDir);
    for (const char* plist :
         {"player/Player.plist", "Enemy/Enemy.plist", "bullet/Bullet.plist", "item/Item.plist",
          "effect/Effect.plist", "effect/Effect01.plist", "UI/BossTips.plist", "UI/UI03.plist",
          "UI/UI04.plist", "UI/SelectUI/SelectUIOthers.plist", "level/Boss01.plist",
          "level/Boss02.plist", "level/Boss03.plist", "level/Boss04.plist", "level/Boss05.plist"})
        lib.load(plist);
    char name[64];
    for (int m = 1; m <= 5; ++m) {
        std::snprintf(name, sizeof name, "level/Level%02d.plist", m);
        lib.load(name);
        std::snprintf(name, sizeof name, "/battle%d.png", m);
        battle(lib, m, outDir + name);
        std::snprintf(name, sizeof name, "/boss%d.png", m);
        bossFight(lib, m, outDir + name);
    }
    title(lib, outDir + "/title.png");
    hangar(lib, outDir + "/hangar.png");
    return true;
}

} // namespace assetgen
