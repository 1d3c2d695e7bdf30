/*
 * Paints sample screens of the game from the generated assets and writes them as PNG files for
 * viewing. writePreviews() loads the atlases into one shared FrameLibrary, then calls the scene
 * functions, which look pictures up by name. Battle, boss and title scenes return a plain Picture;
 * the widget screens lay a LayoutPainter, filled with sample values, over such a picture, and
 * finish() paints and saves the pair. Atlases must be loaded before a scene that names their
 * frames, and later draws in a scene lie over earlier ones.
 */
#include "tools/assetgen/Preview.h"

#include "tools/assetgen/Font.h"
#include "tools/assetgen/FrameLibrary.h"
#include "tools/assetgen/LayoutPainter.h"
#include "tools/assetgen/Picture.h"
#include "tools/assetgen/WidgetFonts.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace assetgen {
namespace {

// A level's screen holding only its still backdrop, shown at scale 2 under everything.
Picture levelBackdrop(FrameLibrary& lib, int m)
{
    Picture pic(1280, 720);
    Pen cr(pic);
    char n[64];
    std::snprintf(n, sizeof n, "LevelMapStop%02d.png", m);
    lib.draw(cr, n, 640, 360, 2.0, 0, true);
    return pic;
}

// The level's main map with its middle at height y.
void mainMap(FrameLibrary& lib, cairo_t* cr, int m, double y)
{
    char n[64];
    std::snprintf(n, sizeof n, "LevelMap%02d.png", m);
    lib.draw(cr, n, 640, y);
}

// The three panels along the top of the battle, as the battle anchors them.
void topPanels(FrameLibrary& lib, cairo_t* cr)
{
    // The last two arguments are the anchor: 0, 0.5 and 1 at x 0, 640 and 1280 tie the panels to
    // the left edge, the middle and the right edge, whatever their widths.
    lib.draw(cr, "GameUI_Left.png", 0, 0, 1, 0, false, 0, 0);
    lib.draw(cr, "GameUI_Center.png", 640, 0, 1, 0, false, 0.5, 0);
    lib.draw(cr, "GameUI_Right.png", 1280, 0, 1, 0, false, 1, 0);
}

Picture battleScene(FrameLibrary& lib, int m)
{
    Picture pic = levelBackdrop(lib, m);
    Pen cr(pic);
    // Two copies of the main map meet at the seam.
    const double seam = 300;
    // Middles at 660 and -60 lie 720 apart, so copies 720 high share an edge at y 300. This lower
    // copy goes under the loose map pieces, the upper one over them.
    mainMap(lib, cr, m, seam + 360);
    char n[64];
    std::snprintf(n, sizeof n, "LevelMapLow%02d.png", m);
    lib.draw(cr, n, 500, 120, 2.0, 0, true);
    const double mids[4][2] = {{330, 420}, {930, 200}, {1000, 560}, {420, 120}};
    for (int k = 1; k <= 4; ++k) {
        // k counts from 1 in the names and from 0 in mids. Level 2 draws its pieces at 1.5 instead
        // of 2 and turns them by 20, 40, 60 and 80 degrees.
        std::snprintf(n, sizeof n, "LevelMiddle%02d_%02d.png", m, k);
        lib.draw(cr, n, mids[k - 1][0], mids[k - 1][1], m == 2 ? 1.5 : 2.0, m == 2 ? 20.0 * k : 0,
                 true);
    }
    mainMap(lib, cr, m, seam - 360);
    // Enemies with their fans of shots, the player with a volley, items, a blast.
    const int kinds[5] = {1, 3, 7, 9, 5};
    for (int i = 0; i < 5; ++i) {
        // Varies the enemies by level and wraps the kind into 1 to 10: for m = 1, i = 3 gives 9 +
        // 1 = 10 and Enemy1001.png; for m = 2 the same slot gives 11, which wraps to
        // Enemy0101.png.
        std::snprintf(n, sizeof n, "Enemy%02d01.png", (kinds[i] + (m + i) % 3 - 1) % 10 + 1);
        double ex = 220 + i * 210, ey = 170 + (i % 2) * 70;
        lib.draw(cr, n, ex, ey);
        // Three shots in a V, the middle one 30 px lower; the spread widens with i, from 26 px for
        // the first enemy to 36.4 px for the last.
        for (int b = 0; b < 3; ++b)
            lib.draw(cr, "Bullet21_01.png", ex + (b - 1) * 26 * (1 + i * 0.1), ey + 60 + b % 2 * 30 + i * 12);
    }
    // An arc of seven shots, highest in the middle at y 360 and lowest at both ends at y 402.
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
    topPanels(lib, cr);
    lib.draw(cr, "HP_New.png", 640 - 210 + 23, 21, 1, 0, false, 0, 0.5);
    lib.draw(cr, "PlaneCountNew.png", 54, 24);
    lib.draw(cr, "PlaneCountNew.png", 90, 26);
    lib.draw(cr, "BombPicNew.png", 1280 - 56 - 100, 720 - 56);
    cairo_surface_t* font = lib.picture("font/Font17.png");
    const char* score = "0012340";
    for (int i = 0; i < 7; ++i) {
        int cell = score[i] - '/';
        // A clip can only shrink, so each digit needs its own save and restore.
        cairo_save(cr);
        double x = 980 + 195 + i * 10, y = 64 - 38 - 8.5;
        cairo_rectangle(cr, x, y, 10, 17);
        cairo_clip(cr);
        // The strip's first cell is '/', so '0' is cell 1. Shifting the strip puts the wanted cell
        // on x and the clip hides the rest: for '3', cell 4, the strip starts 40 px to the left.
        cairo_set_source_surface(cr, font, x - cell * 10, y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (m == 1) {
        lib.draw(cr, "ScreenTipBack.png", 0, 0, 1, 0, false, 0, 0);
        lib.draw(cr, "ScreenTip.png", 200, 0, 1, 0, false, 0, 0);
    }
    return pic;
}

Picture bossScene(FrameLibrary& lib, int m)
{
    Picture pic = levelBackdrop(lib, m);
    Pen cr(pic);
    mainMap(lib, cr, m, 360);
    char n[64];
    std::snprintf(n, sizeof n, "Boss%02d.png", m);
    // A height given from the bottom edge is turned into Cairo's downward y: 720 - 0.69 * 720 =
    // 223.2, the middle of the ring of shots below.
    lib.draw(cr, n, 640, 720 - 0.69 * 720);
    for (int j = 0; j < 30; ++j) {
        // Thirty shots 12 degrees apart at radius 170. j = 0 sits straight below the boss at angle
        // 180 and j = 15 straight above at angle 0, so each shot turns with its place on the ring.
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
    // The boss bar hangs from the lower edge of the left panel, over it.
    topPanels(lib, cr);
    lib.draw(cr, "BossHPB.png", 0.38 * 360, 64);
    // Back and fill are anchored by their left edge at x 21.8, so they start at the same point
    // whatever their widths.
    lib.draw(cr, "BossHPB2.png", 0.38 * 360 - 130 + 15, 64, 1, 0, false, 0, 0.5);
    lib.draw(cr, "BossHPF.png", 0.38 * 360 - 130 + 15, 63, 1, 0, false, 0, 0.5);
    return pic;
}

Picture titleScene(FrameLibrary& lib)
{
    Picture pic(1280, 720);
    Pen cr(pic);
    lib.draw(cr, "BackGroundImage.png", 640, 360);
    lib.draw(cr, "MainSceneStart.png", 220, 720 - 140);
    lib.draw(cr, "kuang0003.png", 220, 720 - 140);
    return pic;
}

void save(const Picture& pic, const std::string& file)
{
    // A failed write is only reported; the remaining previews are still made.
    if (cairo_surface_write_to_png(pic.cairoSurface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        std::fprintf(stderr, "preview: cannot write %s\n", file.c_str());
}

// Where the widget screens find their layouts and faces.
struct WidgetContext {
    // Library and fonts are held by reference and must outlive the context; writePreviews() keeps
    // both on its stack.
    FrameLibrary& lib;
    std::string layouts;
    const WidgetFonts& fonts;

    std::unique_ptr<LayoutPainter> layout(const std::string& file) const
    {
        // A fresh painter for each call, so texts, visibility and added children of one screen do
        // not carry over to the next.
        auto painter = std::make_unique<LayoutPainter>(lib, fonts);
        painter->load(layouts + "/" + file);
        return painter;
    }
};

// The regular face lives beside the bold one ("DejaVuSans-Bold.ttf", "DejaVuSans.ttf").
std::string regularBeside(const std::string& bold)
{
    std::string regular = bold;
    // Without -Bold in the path, or without the regular file on disk, the bold path is returned
    // and serves for both faces.
    std::size_t at = regular.find("-Bold");
    if (at != std::string::npos)
        regular.erase(at, 5);
    return std::filesystem::exists(regular) ? regular : bold;
}

// Paints the widget layer over what the screen drew under it, and writes the result.
void finish(LayoutPainter& ui, Picture& pic, const std::string& file)
{
    {
        // The inner scope ends the drawing context before the picture is written.
        Pen cr(pic);
        ui.paint(cr);
    }
    save(pic, file);
}

// The title screen with its "leave the game?" panel open.
void titlePause(const WidgetContext& c, const std::string& file)
{
    Picture pic = titleScene(c.lib);
    auto ui = c.layout("UI/MainUI/MainUI.ExportJson");
    ui->setVisible("Panel_Pause", true);
    finish(*ui, pic, file);
}

// What the select screen puts into its layout in code. `plane` is the plane page on show (0-3),
// `level` the level page (0-4).
struct SelectState {
    // Counts from 0, while picture names count from 1: 3 selects plane_4.png and Player04.png.
    int plane = 0;
    bool planeLocked = false;
    int price = 0, armour = 0, attack = 0, speed = 0;
    bool levelTab = false;
    int level = 0;
    bool levelLocked = false;
    int coins = 0;
};

std::unique_ptr<LayoutPainter> selectLayout(const WidgetContext& c, const SelectState& s)
{
    // Texts and visibility are set first, then drawings are hung on named widgets. The callbacks
    // run when finish() paints, after this function has returned and its name buffer is gone, so
    // they take flags and names by value; lib is held by reference and outlives the painter.
    FrameLibrary& lib = c.lib;
    auto ui = c.layout("UI/SelectUI/SelectUI.ExportJson");
    ui->setText("Label_BaseGoldCoinsShow", std::to_string(s.coins));
    ui->setText("AtlasLabel_PlaneArmoured", std::to_string(s.armour));
    ui->setText("AtlasLabel_PlaneFirePower", std::to_string(s.attack));
    ui->setText("AtlasLabel_PlaneMoveSpeed", std::to_string(s.speed));
    ui->setText("Label_PlanePayShow", std::to_string(s.price));
    ui->setVisible("Image_PlanePayBackground", s.planeLocked);
    ui->setVisible("Label_PlanePayShow", s.planeLocked);
    // The two tabs share the screen, so exactly one is shown.
    ui->setVisible("Panel_PlaneSelect", !s.levelTab);
    ui->setVisible("Panel_LevelSelect", s.levelTab);

    char name[64];
    std::snprintf(name, sizeof name, "UI/SelectUI/plane_%d.png", s.plane + 1);
    cairo_surface_t* page = lib.picture(name);
    const bool locked = s.planeLocked;
    ui->addChild("Page_Plane", 0, [page, locked, &lib](cairo_t* cr, double w, double h) {
        LayoutPainter::place(cr, page, 0, 0, 0, 0);
        if (locked)
            LayoutPainter::place(cr, lib.frame("Planelock.png"), w / 2, h / 2);
    });
    // A plane already owned gets no buy button at all.
    if (locked)
        ui->addChild("Panel_PlaneSelect", 100, [&lib](cairo_t* cr, double, double) {
            LayoutPainter::place(cr, lib.frame("ShopBuyButton1.png"), 320, 68);
        });

    std::snprintf(name, sizeof name, "Boss%02d.png", s.level + 1);
    const std::string boss = name;
    const bool levelLocked = s.levelLocked;
    ui->addChild("Page_Level", 0, [boss, levelLocked, &lib](cairo_t* cr, double w, double h) {
        LayoutPainter::place(cr, lib.frame(boss), w / 2, h / 2, 0.5, 0.5, 0.6);
        if (levelLocked)
            LayoutPainter::place(cr, lib.frame("Planelock.png"), w / 2, h / 2);
    });
    std::snprintf(name, sizeof name, "BossName%d.png", s.level + 1);
    ui->setImageFrame("Image_BossName", name);

    // The hangar's armature half a second into its loop, and the plane over it.
    std::snprintf(name, sizeof name, "Player%02d.png", s.plane + 1);
    const std::string hero = name;
    ui->addChild("Panel_4", 0, [hero, locked, &lib](cairo_t* cr, double w, double h) {
        // Offsets below are in the armature's own box, whose middle (160, 160) falls on the
        // widget's middle.
        const double ox = w / 2 - 160, oy = h / 2 - 160; // the armature's 320 x 320 box
        // Frozen values of the loop: the glow is slightly shrunk at about 0.69 opacity, the ring
        // turned by 45 degrees at about 0.82.
        LayoutPainter::place(cr, lib.frame("NewAnimation_Glow.png"), ox + 160, oy + 160, 0.5,
                             0.5, 0.9375, 0, 176 / 255.0);
        LayoutPainter::place(cr, lib.frame("NewAnimation_Ring.png"), ox + 160, oy + 160, 0.5,
                             0.5, 1.0, 45, 210 / 255.0);
        cairo_surface_t* spark = lib.frame("NewAnimation_Spark.png");
        LayoutPainter::place(cr, spark, ox + 230, oy + 230, 0.5, 0.5, 1.0, 90);
        LayoutPainter::place(cr, spark, ox + 90, oy + 230, 0.5, 0.5, 0.9);
        LayoutPainter::place(cr, spark, ox + 120, oy + 125, 0.5, 0.5, 1.0, 0, 0.5);
        // The plane goes over the glow, ring and sparks, and the lock over the plane.
        LayoutPainter::place(cr, lib.frame(hero), w / 2, h / 2);
        if (locked)
            LayoutPainter::place(cr, lib.frame("Planelock.png"), w / 2, h / 2);
    });
    return ui;
}

Picture selectBackdrop(FrameLibrary& lib)
{
    Picture pic(1280, 720);
    Pen cr(pic);
    cairo_set_source_surface(cr, lib.picture("UI/SelectUI/background.png"), 0, 0);
    cairo_paint(cr);
    return pic;
}

// Sample hangar pages: the first plane, owned, and the fourth, locked with its price.
SelectState ownedPlane()
{
    SelectState s;
    s.armour = 8;
    s.attack = 15;
    s.speed = 288;
    s.coins = 1250;
    return s;
}

SelectState lockedPlane()
{
    // Starts from the owned plane and overwrites its values. The 20 coins are fewer than the price
    // of 35, which suits the pop-up about missing coins.
    SelectState s = ownedPlane();
    s.plane = 3;
    s.planeLocked = true;
    s.price = 35;
    s.armour = 12;
    s.attack = 27;
    s.speed = 338;
    s.coins = 20;
    return s;
}

void selectScreens(const WidgetContext& c, const std::string& dir)
{
    {
        Picture pic = selectBackdrop(c.lib);
        // The temporary painter lives until the end of this statement, so the reference passed to
        // finish() stays valid.
        finish(*selectLayout(c, lockedPlane()), pic, dir + "/select_hangar.png");
    }
    {
        SelectState s = ownedPlane();
        s.levelTab = true;
        // Pages count from 0, so this shows Boss03.png and BossName3.png, with the lock over the
        // boss.
        s.level = 2;
        s.levelLocked = true;
        Picture pic = selectBackdrop(c.lib);
        auto ui = selectLayout(c, s);
        ui->setPressed("Button_LevelRight");
        finish(*ui, pic, dir + "/select_levels.png");
    }
    {
        Picture pic = selectBackdrop(c.lib);
        auto ui = selectLayout(c, ownedPlane());
        ui->setVisible("Panel_Setting", true);
        ui->setPercent("Slider_SettingMusic", 80);
        ui->setPercent("Slider_SettingEffect", 35);
        FrameLibrary& lib = c.lib;
        // Adds the check box's tick as a drawn child, so this screen shows the box ticked.
        ui->addChild("Panel_Setting", 2, [&lib](cairo_t* cr, double, double) {
            LayoutPainter::place(cr, lib.frame("chackBoxTag.png"), 652, 297);
        });
        finish(*ui, pic, dir + "/select_settings.png");
    }
    struct PopUp {
        const char* panel;
        const char* pressed;
        const char* file;
    };
    // Each pop-up opens over the locked plane's page with its own painter and backdrop, so one
    // panel shows at a time.
    for (const PopUp& p : {PopUp{"Panel_CoinsInsufficient", "Button_CoinsInsReturn", "coins"},
                           PopUp{"Panel_Unopened", "", "unopened"},
                           PopUp{"Panel_Exit", "Button_Exit", "exit"}}) {
        Picture pic = selectBackdrop(c.lib);
        auto ui = selectLayout(c, lockedPlane());
        ui->setVisible(p.panel, true);
        ui->setPressed(p.pressed);
        finish(*ui, pic, dir + "/select_" + p.file + ".png");
    }
}

// The battle's widget layer: the layout and the labels the battle adds in code, which sit at
// z-order 100, above the panels.
std::unique_ptr<LayoutPainter> battleLayout(const WidgetContext& c)
{
    auto ui = c.layout("UI/GameUI/statistics_1.ExportJson");
    // The callback needs the painter itself for drawLabel(). A raw pointer is enough: the painter
    // holds the callback, and returning the unique_ptr moves ownership without moving the object.
    LayoutPainter* painter = ui.get();
    FrameLibrary& lib = c.lib;
    ui->addChild("Panel_Base", 100, [painter, &lib](cairo_t* cr, double, double) {
        LayoutPainter::place(cr, lib.frame("PlaneCountNew.png"), 50, 685);
        painter->drawLabel(cr, "x 1", 20, false, 0x00ffff, 90, 687);
        painter->drawLabel(cr, "125", 20, false, 0xce8609, 180, 687, 0.0, 0.5);
        painter->drawLabel(cr, "x0", 60, false, 0xffff00, 1220, 30);
    });
    return ui;
}

void battleScreens(const WidgetContext& c, const std::string& dir)
{
    {
        Picture pic = battleScene(c.lib, 1);
        auto ui = battleLayout(c);
        finish(*ui, pic, dir + "/battle_hud.png");
    }
    {
        Picture pic = battleScene(c.lib, 4);
        auto ui = battleLayout(c);
        ui->setVisible("Panel_Stop", true);
        finish(*ui, pic, dir + "/battle_stop.png");
    }
    {
        Picture pic = bossScene(c.lib, 3);
        auto ui = battleLayout(c);
        ui->setVisible("Panel_Rresurgence", true);
        ui->setText("Label_ResurgenceCoinsShow", "35");
        ui->setText("Label_ResurgencePayShow", "40");
        ui->setPressed("Button_Resurgence");
        finish(*ui, pic, dir + "/battle_resurgence.png");
    }
    // The statistics of level 1 (stars at 6000, 9000 and 12500 points) with two stars, and
    // with three, where the bar stays as it was.
    struct Result {
        int score, percent, stars;
    };
    // 10240 passes 9000 but not 12500, which makes two stars, and 10240 / 12500 = 0.819 gives the
    // bar 81 percent. 13120 passes all three marks.
    for (const Result& r : {Result{10240, 81, 2}, Result{13120, 0, 3}}) {
        Picture pic = battleScene(c.lib, 2);
        auto ui = battleLayout(c);
        ui->setVisible("Panel_Statistics", true);
        ui->setText("Label_StatisticsTimeMinNum", "02");
        ui->setText("Label_StatisticsTimeSecNum", "05");
        ui->setText("Label_StatisticsRecord", std::to_string(r.score));
        ui->setText("Label_StatisticsKillPercentage", "87%");
        ui->setText("Label_StatisticsMaxHit", "42");
        ui->setPercent("ProgressBar_StatisticsExperience", r.percent);
        FrameLibrary& lib = c.lib;
        const int stars = r.stars;
        ui->addChild("Panel_Statistics", 2, [&lib, stars](cairo_t* cr, double, double) {
            // Places each mark by its share of 12500 on a bar 480 px long starting at x 400: 6000
            // gives 630.4, 9000 gives 745.6 and 12500 the end, 880.
            for (double x : {400 + 480 * 6000 / 12500.0, 400 + 480 * 9000 / 12500.0, 880.0})
                LayoutPainter::place(cr, lib.frame("SmallStar.png"), x, 180);
            const double two[2][2] = {{577, 446}, {642, 446}};
            const double three[3][2] = {{539, 430}, {645, 430}, {748, 430}};
            // The tables fit at most three stars; fewer than three take the two-star positions.
            for (int i = 0; i < stars; ++i) {
                const double* at = stars == 3 ? three[i] : two[i];
                LayoutPainter::place(cr, lib.frame("Star.png"), at[0], at[1]);
            }
        });
        finish(*ui, pic, dir + "/battle_statistics" + std::to_string(r.stars) + ".png");
    }
}

// Every widget picture at full size, and the small ones twice as large, over the select
// screen's background, with titles where the screens write them.
void widgetBoard(FrameLibrary& lib, const std::string& file)
{
    Picture pic = selectBackdrop(lib);
    Pen cr(pic);
    auto put = [&](const std::string& f, double x, double y, double scale = 1.0) {
        cairo_surface_t* s = lib.picture(f);
        // A picture that is not found leaves a gap instead of stopping the board.
        if (!s)
            return;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        // Nearest keeps enlarged pixels as sharp squares instead of blurring them.
        if (scale != 1.0)
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    auto title = [&](const char* text, double cx, double cy, double size = 28) {
        // As the widget layer centres a title: its line box on the button's middle.
        Font::use(cr, size);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        // Cairo places text by its baseline, so the line box is centred first: cy 56 with height
        // 34 and ascent 27 gives 56 - 17 + 27 = 66.
        const double baseline = cy - fe.height / 2 + fe.ascent;
        Font::draw(cr, text, cx + 2, baseline + 2, size, Colour::hex(0x000000, 150 / 255.0),
                   Font::Align::Centre);
        Font::draw(cr, text, cx, baseline, size, Colour::hex(0xffffff), Font::Align::Centre);
    };
    const char* looks[3] = {"Normal", "Pressed", "Disabled"};
    for (int i = 0; i < 3; ++i) {
        // Buttons start 260 px apart, and the title's centre lies 120 px right of and 36 px below
        // each button's corner.
        put(std::string("UI/Common/Button_") + looks[i] + ".png", 20 + i * 260, 20);
        title(i == 0 ? "Continue" : i == 1 ? "Main Menu" : "Next Level", 140 + i * 260, 56);
    }
    put("UI/Common/Button_Normal.png", 800, 20);
    title("Play", 920, 56, 34);
    int x = 20;
    for (const char* f : {"Arrow_Left_Normal", "Arrow_Left_Pressed", "Arrow_Right_Normal",
                          "Arrow_Right_Pressed"}) {
        put(std::string("UI/Common/") + f + ".png", x, 110);
        x += 90;
    }
    put("UI/Common/Close_Normal.png", 380, 110);
    put("UI/Common/Close_Pressed.png", 460, 110);
    put("UI/GameUI/Stop_Normal.png", 540, 110);
    put("UI/GameUI/Stop_Pressed.png", 640, 110);
    put("UI/Common/CheckBox_Box.png", 740, 110);
    put("UI/Common/CheckBox_Box_Pressed.png", 800, 110);
    put("UI/Common/CheckBox_Box.png", 860, 110);
    lib.draw(cr, "chackBoxTag.png", 884, 134);
    put("UI/Common/Coin.png", 930, 114);
    Font::draw(cr, "1250", 976, 144, 32, Colour::hex(0xffd23c), Font::Align::Left);
    put("UI/SelectUI/PriceTag.png", 1080, 110);
    Font::use(cr, 28);
    Font::draw(cr, "35", 1180, 148, 28, Colour::hex(0xffd23c), Font::Align::Centre);
    // A bar over its back, cut at the filled width as the slider and the loading bar show it.
    auto filledBar = [&](const char* back, const char* bar, double left, double top,
                         double filled, double height) {
        // The full back goes first; the clip then cuts the bar at its filled width instead of
        // squeezing it, and the restore lifts the clip for what follows.
        put(back, left, top);
        cairo_save(cr);
        cairo_rectangle(cr, left, top, filled, height);
        cairo_clip(cr);
        put(bar, left, top);
        cairo_restore(cr);
    };
    // A slider at 60 percent, and the score bar at 70 percent with its star marks.
    filledBar("UI/Common/Slider_Bar.png", "UI/Common/Slider_Progress.png", 20, 262, 216, 16);
    // 216 is 60 percent of 360. The ball starts 20 px before the fill's end at x 236, so a ball 40
    // px wide is centred on it.
    put("UI/Common/Slider_Ball.png", 20 + 216 - 20, 250);
    // 336 is 70 percent of 480, the length on which the star marks below are placed too.
    filledBar("UI/GameUI/ExperienceBar_Back.png", "UI/GameUI/ExperienceBar.png", 420, 258, 336,
              24);
    for (double f : {0.48, 0.72, 1.0})
        lib.draw(cr, "SmallStar.png", 420 + 480 * f, 270);
    // Twice as large, to judge outlines and light.
    x = 20;
    for (const char* f : {"UI/Common/Arrow_Left_Normal.png", "UI/Common/Close_Normal.png",
                          "UI/GameUI/Stop_Normal.png", "UI/GameUI/Stop_Pressed.png",
                          "UI/Common/Coin.png", "UI/Common/Slider_Ball.png",
                          "UI/Common/CheckBox_Box.png", "UI/SelectUI/PriceTag.png"}) {
        cairo_surface_t* s = lib.picture(f);
        // Skipped before its width is asked for, so a missing picture takes no room in the row.
        if (!s)
            continue;
        put(f, x, 320, 2.0);
        // Doubled width plus a gap of 24: a picture 60 px wide moves x on by 144.
        x += cairo_image_surface_get_width(s) * 2 + 24;
    }
    put("UI/Common/Button_Normal.png", 20, 560, 2.0);
    put("UI/Common/Button_Pressed.png", 520, 560, 2.0);
    save(pic, file);
}

} // namespace

bool writePreviews(const std::string& assetsDir, const std::string& layoutsDir,
                   const std::string& boldFont, const std::string& outDir)
{
    // The error code keeps create_directories() from throwing; a folder that could not be made
    // shows up as failed writes in save().
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    FrameLibrary lib(assetsDir);
    for (const char* plist :
         {"player/Player.plist", "Enemy/Enemy.plist", "bullet/Bullet.plist", "item/Item.plist",
          "effect/Effect.plist", "effect/Effect01.plist", "UI/BossTips.plist", "UI/UI03.plist",
          "UI/UI04.plist", "UI/SelectUI/SelectUIOthers.plist", "level/Boss01.plist",
          "level/Boss02.plist", "level/Boss03.plist", "level/Boss04.plist", "level/Boss05.plist"})
        lib.load(plist);
    char name[64];
    for (int m = 1; m <= 5; ++m) {
        std::snprintf(name, sizeof name, "level/Level%02d.plist", m);
        // The widget screens further down paint levels 1 to 4 again and count on the atlases
        // loaded here, so they must come after this loop.
        lib.load(name);
        std::snprintf(name, sizeof name, "/battle%d.png", m);
        save(battleScene(lib, m), outDir + name);
        std::snprintf(name, sizeof name, "/boss%d.png", m);
        save(bossScene(lib, m), outDir + name);
    }
    save(titleScene(lib), outDir + "/title.png");

    const WidgetFonts fonts(regularBeside(boldFont), boldFont);
    // Missing fonts are reported, and the widget screens are painted all the same.
    if (!fonts.ok())
        std::fprintf(stderr, "preview: cannot load the widget fonts\n");
    const WidgetContext widgets{lib, layoutsDir, fonts};
    titlePause(widgets, outDir + "/title_pause.png");
    selectScreens(widgets, outDir);
    battleScreens(widgets, outDir);
    widgetBoard(lib, outDir + "/widgets.png");
    return true;
}

} // namespace assetgen
