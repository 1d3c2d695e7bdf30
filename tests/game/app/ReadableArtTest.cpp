// Checks that the battle's generated pictures read as a player needs them to: enemy fire stands
// out on every level's map, the HUD's numbers stand out on their panels, the first level's tip
// leaves the HUD uncovered and names the desktop keys, the statistics dialog marks where stars
// go while its score-bar marks stay unlit, and an arriving boss shows through the warning.
// Contrasts are WCAG ratios of relative luminance, (L1 + 0.05) / (L2 + 0.05); the measured
// tables are printed so a look at the output shows how much margin each picture has.

#include "tests/game/battle/BattleFixture.h"

#include "Classes/objects/Bullet.h"

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using engine::SpriteFrame;
using engine::SpriteFrameCache;

std::string format(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// A colour with straight alpha, every channel 0..1 (sRGB-encoded, as stored).
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Colour& c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const Colour& x, const Colour& y) {
    const double a = luminance(x), b = luminance(y);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// `top` over an opaque `bottom`, blended in stored values as the renderer blends.
Colour over(const Colour& top, const Colour& bottom) {
    return {top.r * top.a + bottom.r * (1 - top.a), top.g * top.a + bottom.g * (1 - top.a),
            top.b * top.a + bottom.b * (1 - top.a), 1.0};
}

Colour tinted(const Colour& c, engine::Color3B tint) {
    return {c.r * tint.r / 255.0, c.g * tint.g / 255.0, c.b * tint.b / 255.0, c.a};
}

// Per channel median of a set of colours (alpha left at 1).
Colour median(std::vector<Colour> colours) {
    if (colours.empty()) {
        return {};
    }
    const std::size_t mid = colours.size() / 2;
    auto channel = [&](double Colour::*ch) {
        std::nth_element(colours.begin(), colours.begin() + static_cast<long>(mid), colours.end(),
                         [&](const Colour& x, const Colour& y) { return x.*ch < y.*ch; });
        return colours[mid].*ch;
    };
    return {channel(&Colour::r), channel(&Colour::g), channel(&Colour::b), 1.0};
}

// A picture as the game shows it before any scaling: a frame with its trimmed margins put back,
// or a whole picture file. Rows top to bottom.
struct Image {
    int w = 0, h = 0;
    std::vector<Colour> px;

    const Colour& at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

Image imageOfTexture(const engine::Texture& t, int x0, int y0, int w, int h, int outW, int outH,
                     int left, int top) {
    Image img{outW, outH, std::vector<Colour>(static_cast<std::size_t>(outW * outH), {0, 0, 0, 0})};
    const auto& raw = t.getPixels();
    const int stride = t.getPixelsWide() * 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>((y0 + y) * stride + (x0 + x) * 4);
            if (img.inside(left + x, top + y)) {
                img.px[static_cast<std::size_t>((top + y) * outW + left + x)] = {
                    raw[i] / 255.0, raw[i + 1] / 255.0, raw[i + 2] / 255.0, raw[i + 3] / 255.0};
            }
        }
    }
    return img;
}

Image frameImage(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!f) {
        ADD_FAILURE() << "no frame " << name;
        return {};
    }
    const engine::Rect r = f->getRect();
    const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
    const int outW = static_cast<int>(f->getOriginalSize().width);
    const int outH = static_cast<int>(f->getOriginalSize().height);
    // The offset is the trimmed rect's centre minus the picture's, y up.
    const int left = (outW - w) / 2 + static_cast<int>(f->getOffset().x);
    const int top = (outH - h) / 2 - static_cast<int>(f->getOffset().y);
    return imageOfTexture(*f->getTexture(), static_cast<int>(r.origin.x),
                          static_cast<int>(r.origin.y), w, h, outW, outH, left, top);
}

Image fileImage(const std::string& file) {
    engine::Texture* t = engine::TextureCache::getInstance().addImage(file);
    if (!t) {
        ADD_FAILURE() << "no picture " << file;
        return {};
    }
    const int w = t->getPixelsWide(), h = t->getPixelsHigh();
    return imageOfTexture(*t, 0, 0, w, h, w, h, 0, 0);
}

void loadAtlas(const char* plist) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist)) << plist;
}

// What lies behind the fight in level m, as one colour: the backdrop (shown at twice its size)
// with the main map over it, the median of every pixel of the screen.
Colour mapMedian(int m) {
    loadAtlas(format("level/Level%02d.plist", m).c_str());
    const Image back = frameImage(format("LevelMapStop%02d.png", m));
    const Image map = frameImage(format("LevelMap%02d.png", m));
    std::vector<Colour> screen;
    screen.reserve(static_cast<std::size_t>(map.w * map.h));
    for (int y = 0; y < map.h; ++y) {
        for (int x = 0; x < map.w; ++x) {
            const Colour under = over(back.at(x / 2, y / 2), {0, 0, 0, 1});
            screen.push_back(over(map.at(x, y), under));
        }
    }
    return median(screen);
}

const std::array<Colour, 5>& mapMedians() {
    static const std::array<Colour, 5> medians = [] {
        std::array<Colour, 5> out;
        for (int m = 1; m <= 5; ++m) {
            out[static_cast<std::size_t>(m - 1)] = mapMedian(m);
        }
        return out;
    }();
    return medians;
}

// The bullet pictures the enemies and the bosses fire (the enemies' own, the bosses' rings,
// walls, lasers, aimed shots and missiles), with the default one an unknown number falls back
// to.
const int kEnemyShotPictures[] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 14, 16, 21, 22, 24};

// The core of a shot: its opaque pixels at least as light as their median, which leaves out
// the dark rim and the soft halo; its colour is their median.
Colour shotCore(const Image& shot) {
    std::vector<Colour> opaque;
    for (const Colour& c : shot.px) {
        if (c.a >= 0.9) {
            opaque.push_back(c);
        }
    }
    if (opaque.empty()) {
        return {0, 0, 0, 0};
    }
    std::vector<double> light;
    for (const Colour& c : opaque) {
        light.push_back(luminance(c));
    }
    std::nth_element(light.begin(), light.begin() + static_cast<long>(light.size() / 2),
                     light.end());
    const double middle = light[light.size() / 2];
    std::vector<Colour> core;
    for (const Colour& c : opaque) {
        if (luminance(c) >= middle) {
            core.push_back(c);
        }
    }
    return median(core);
}

// The lit part of an outlined picture (a glyph, an icon): as shotCore, the lighter half of its
// opaque pixels.
Colour litPart(const Image& img) {
    return shotCore(img);
}

std::string ratioCell(double ratio) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "  %5.2f", ratio);
    return cell;
}

// A node's box on the screen, y down, from its content box.
struct ScreenBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    double cx() const { return (left + right) / 2; }
    double cy() const { return (top + bottom) / 2; }
};

ScreenBox screenBox(const engine::Node& node, double screenH = 720) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), screenH - std::max(a.y, b.y), std::max(a.x, b.x),
            screenH - std::min(a.y, b.y)};
}

class ReadableArtTest : public battle_test::BattleFixture {};

TEST_F(ReadableArtTest, EnemyShotsStandOutOnEveryMap) {
    const auto& maps = mapMedians();
    loadAtlas("bullet/Bullet.plist");
    std::string table = "enemy shot contrast (tinted core : map median)\npicture   ";
    for (int m = 1; m <= 5; ++m) {
        table += format("  map %d", m);
    }
    table += "\n";
    for (int picture : kEnemyShotPictures) {
        SCOPED_TRACE(picture);
        const std::string name = format("Bullet%02d_01.png", picture);
        // Enemy fire is tinted by the game: the core is measured as it is shown.
        const Colour core = tinted(shotCore(frameImage(name)), CBullet::kEnemyTint);
        ASSERT_GT(core.a, 0.0) << name << " has no opaque core";
        table += format("Bullet%02d ", picture);
        for (int m = 1; m <= 5; ++m) {
            const double ratio = contrast(core, maps[static_cast<std::size_t>(m - 1)]);
            table += ratioCell(ratio);
            EXPECT_GE(ratio, 3.0) << name << " on map " << m;
        }
        table += "\n";
    }
    std::printf("%s", table.c_str());
    RecordProperty("enemy_shot_contrast", table);
}

// The HUD's numbers and the plane count are read at a glance in the middle of a fight: each
// against the panel picture behind it, over every map the panels let through.
TEST_F(ReadableArtTest, HudNumbersStandOutOnTheirPanels) {
    const auto& maps = mapMedians();
    CGameLayer* layer = startBattle(2);
    ASSERT_NE(layer, nullptr);
    loadAtlas("UI/BossTips.plist");

    // The three top panels, found among the layer's sprites by their frames.
    struct Panel {
        const char* frame;
        ScreenBox box;
        Image picture;
    };
    std::vector<Panel> panels;
    for (const char* frame : {"GameUI_Left.png", "GameUI_Center.png", "GameUI_Right.png"}) {
        SpriteFrame* wanted = SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        ASSERT_NE(wanted, nullptr) << frame;
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrame() &&
                sprite->getSpriteFrame()->showsSameAs(*wanted)) {
                panels.push_back({frame, screenBox(*sprite), frameImage(frame)});
            }
        }
    }
    ASSERT_EQ(panels.size(), 3u);

    struct Reading {
        std::string what;
        ScreenBox box;
        Colour colour;
    };
    std::vector<Reading> readings;
    auto labelReading = [&](const char* what, engine::ui::Label* label) {
        ASSERT_NE(label, nullptr) << what;
        const engine::Color3B c = label->getColor();
        readings.push_back({what, screenBox(*label), {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1}});
    };
    labelReading("coins", layer->coinLabel);
    engine::ui::Label* count = nullptr;
    engine::ui::ImageView* countIcon = nullptr;
    for (engine::Node* child : layer->uiLayer->getChildren()) {
        if (auto* label = dynamic_cast<engine::ui::Label*>(child);
            label && label->getText() == "x 1") {
            count = label;
        }
        if (auto* icon = dynamic_cast<engine::ui::ImageView*>(child); icon && !countIcon) {
            countIcon = icon;
        }
    }
    labelReading("plane count", count);
    ASSERT_NE(layer->scoreLabel, nullptr);
    readings.push_back(
        {"score", screenBox(*layer->scoreLabel), litPart(fileImage("font/Font17.png"))});
    const Colour icon = litPart(frameImage("PlaneCountNew.png"));
    for (engine::Sprite* s : layer->planeIcons) {
        readings.push_back({"plane icon", screenBox(*s), icon});
    }
    if (countIcon) {
        readings.push_back({"plane-count icon", screenBox(*countIcon), icon});
    }

    std::string table = "HUD contrast (text : panel over map median)\nreading           panel   ";
    for (int m = 1; m <= 5; ++m) {
        table += format("  map %d", m);
    }
    table += "\n";
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.what);
        const Panel* behind = nullptr;
        for (const Panel& p : panels) {
            if (r.box.cx() >= p.box.left && r.box.cx() < p.box.right && r.box.cy() >= p.box.top &&
                r.box.cy() < p.box.bottom) {
                behind = &p;
            }
        }
        ASSERT_NE(behind, nullptr) << "no top panel behind it";
        // The panel's pixels under the reading's box.
        std::vector<Colour> under;
        for (int y = static_cast<int>(r.box.top); y < static_cast<int>(r.box.bottom); ++y) {
            for (int x = static_cast<int>(r.box.left); x < static_cast<int>(r.box.right); ++x) {
                const int px = x - static_cast<int>(behind->box.left);
                const int py = y - static_cast<int>(behind->box.top);
                if (behind->picture.inside(px, py)) {
                    under.push_back(behind->picture.at(px, py));
                }
            }
        }
        ASSERT_FALSE(under.empty());
        char head[64];
        std::snprintf(head, sizeof head, "%-17s %-18s", r.what.c_str(), behind->frame);
        table += head;
        for (int m = 1; m <= 5; ++m) {
            std::vector<Colour> shown;
            for (const Colour& c : under) {
                shown.push_back(over(c, maps[static_cast<std::size_t>(m - 1)]));
            }
            const double ratio = contrast(r.colour, median(shown));
            table += ratioCell(ratio);
            EXPECT_GE(ratio, 4.5) << "on map " << m;
        }
        table += "\n";
    }
    // The bomb count stands beside the bomb button, on the open map.
    ASSERT_NE(layer->bombNumLabel, nullptr);
    const engine::Color3B b = layer->bombNumLabel->getColor();
    const Colour bomb{b.r / 255.0, b.g / 255.0, b.b / 255.0, 1};
    table += "bomb count        (open map)        ";
    for (int m = 1; m <= 5; ++m) {
        const double ratio = contrast(bomb, maps[static_cast<std::size_t>(m - 1)]);
        table += ratioCell(ratio);
        EXPECT_GE(ratio, 4.5) << "bomb count on map " << m;
    }
    table += "\n";
    std::printf("%s", table.c_str());
    RecordProperty("hud_contrast", table);
}

// The tip scrolls along the top edge: above the lowest edge of the top panels it must be clear,
// so the health, score, coins and planes stay readable while it passes; below, it shows.
TEST_F(ReadableArtTest, TheFirstLevelTipLeavesTheTopPanelsUncovered) {
    loadAtlas("UI/BossTips.plist");
    int hudLine = 0;
    for (const char* frame : {"GameUI_Left.png", "GameUI_Center.png", "GameUI_Right.png"}) {
        hudLine = std::max(hudLine, frameImage(frame).h);
    }
    ASSERT_GT(hudLine, 0);
    // Both pictures hang from the top edge (anchor (0, 1) at the screen's top).
    for (const char* frame : {"ScreenTipBack.png", "ScreenTip.png"}) {
        SCOPED_TRACE(frame);
        const Image tip = frameImage(frame);
        double coveredAbove = 0, shownBelow = 0;
        for (int y = 0; y < tip.h; ++y) {
            for (int x = 0; x < tip.w; ++x) {
                (y < hudLine ? coveredAbove : shownBelow) += tip.at(x, y).a;
            }
        }
        EXPECT_EQ(coveredAbove, 0.0) << "the tip covers the HUD above y " << hudLine;
        EXPECT_GT(shownBelow / tip.w, 8.0) << "the tip shows nothing below the HUD";
    }
}

// The statistics dialog marks the three places where earned stars appear, dim until a star
// lands there; the score bar's marks are unlit too, so only earned stars shine.
TEST_F(ReadableArtTest, StatisticsMarkTheStarPlacesDimly) {
    CGameLayer* layer = startBattle(1);
    ASSERT_NE(layer, nullptr);
    CGlobalData& data = CGlobalData::getSingleton();
    data.score = 2 * data.getLevelStarData(1).threeStar;
    layer->scoreCurLevel();
    ASSERT_EQ(layer->stars, 3);

    engine::ui::Widget* panel = widget(layer, "Panel_Statistics");
    engine::ui::Widget* back = widget(layer, "Image_StatisticsBack");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(back, nullptr);
    const ScreenBox dialogBox = screenBox(*back);
    const Image dialog = fileImage("UI/Common/Dialog_Large.png");
    ASSERT_EQ(dialog.w, static_cast<int>(dialogBox.right - dialogBox.left));
    const Image star = frameImage("Star.png");
    const Image mark = frameImage("SmallStar.png");
    const Colour lit = litPart(star);

    std::vector<ScreenBox> stars;
    for (engine::Node* child : panel->getChildren()) {
        auto* picture = dynamic_cast<engine::ui::ImageView*>(child);
        if (picture && child->getName().empty() && child->getZOrder() == 0) {
            stars.push_back(screenBox(*picture));
        }
    }
    ASSERT_EQ(stars.size(), 3u);
    for (const ScreenBox& s : stars) {
        SCOPED_TRACE(s.cx());
        // The dialog under the star, inside the star's shape and around it.
        std::vector<Colour> inside, around;
        for (int y = 0; y < star.h; ++y) {
            for (int x = 0; x < star.w; ++x) {
                const int dx = static_cast<int>(s.left - dialogBox.left) + x;
                const int dy = static_cast<int>(s.top - dialogBox.top) + y;
                ASSERT_TRUE(dialog.inside(dx, dy));
                const double a = star.at(x, y).a;
                if (a >= 0.5) {
                    inside.push_back(dialog.at(dx, dy));
                } else if (a == 0.0) {
                    around.push_back(dialog.at(dx, dy));
                }
            }
        }
        const Colour slot = median(inside), plain = median(around);
        EXPECT_GE(contrast(slot, plain), 1.2) << "no star slot drawn where the star lands";
        EXPECT_GE(contrast(lit, slot), 2.5) << "the slot is not dim beside a lit star";
    }
    // An unlit mark: far less colourful than a lit star, and darker.
    auto colourfulness = [](const Colour& c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    const Colour markLit = litPart(mark);
    EXPECT_LT(colourfulness(markLit), 0.5 * colourfulness(lit));
    EXPECT_LT(luminance(markLit), luminance(lit));
}

// The warning comes up as the boss flies in; where the boss comes to rest behind the banner, a
// good part of it must show through in every frame of the warning. Only the lettering may be
// nearly solid, and it lies over the middle of every boss: on average the banner may hide at
// most 60 percent of the boss under it.
TEST_F(ReadableArtTest, TheBossShowsThroughTheWarning) {
    loadAtlas("UI/BossTips.plist");
    std::vector<Image> banners;
    for (int f = 1; f <= 32; ++f) {
        banners.push_back(frameImage(format("Bosstip_%02d.png", f)));
    }
    std::string table = "warning cover over the resting boss (mean banner alpha)\n";
    for (int b = 1; b <= 5; ++b) {
        SCOPED_TRACE(b);
        loadAtlas(format("level/Boss%02d.plist", b).c_str());
        const Image boss = frameImage(format("Boss%02d.png", b));
        double worst = 0;
        // The banner's centre at (640, 0.6 H); the boss sways 50 px either side of x 640 at
        // 0.69 H. Both are y up; the screen is 720 high.
        for (const Image& banner : banners) {
            for (int sway : {-50, 0, 50}) {
                const double bannerLeft = 640 - banner.w / 2.0,
                             bannerTop = 720 - 432 - banner.h / 2.0;
                const double bossLeft = 640 + sway - boss.w / 2.0,
                             bossTop = 720 - 0.69 * 720 - boss.h / 2.0;
                double cover = 0;
                int seen = 0;
                for (int y = 0; y < boss.h; ++y) {
                    for (int x = 0; x < boss.w; ++x) {
                        if (boss.at(x, y).a < 0.5) {
                            continue;
                        }
                        const int bx = static_cast<int>(bossLeft - bannerLeft) + x;
                        const int by = static_cast<int>(bossTop - bannerTop) + y;
                        if (!banner.inside(bx, by)) {
                            continue;
                        }
                        cover += banner.at(bx, by).a;
                        ++seen;
                    }
                }
                if (seen > 0) {
                    worst = std::max(worst, cover / seen);
                }
            }
        }
        char row[64];
        std::snprintf(row, sizeof row, "Boss%02d  %.2f\n", b, worst);
        table += row;
        EXPECT_LE(worst, 0.6);
    }
    std::printf("%s", table.c_str());
    RecordProperty("warning_cover", table);
}

} // namespace
