// Checks the generated assets the game loads: every atlas with the frames the game asks for,
// batch members on their batch's texture, seamless map tiles, picture sizes the game relies on,
// the pictures of the widget layouts and the hangar's armature at the sizes the layouts are
// built for, the rocket-trail particle file, and sounds that decode and are not silent.

#include "tests/support/TestEnvironment.h"

#include "engine/base/FileUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vorbis/vorbisfile.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::TextureCache;

// Fills the single integer of the pattern. The pattern must hold exactly one int conversion, and
// snprintf cuts a result longer than 63 characters short to fit the buffer.
std::string format(const char* pattern, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Names made from a pattern for first..last.
std::vector<std::string> numbered(const char* pattern, int first, int last)
{
    // Both ends are included, so "Player%02d.png" with 1 and 4 gives Player01.png to Player04.png.
    // A first above last gives an empty list.
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i)
        out.push_back(format(pattern, i));
    return out;
}

// Appends the lists one after another, keeping their order and any duplicates.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Every bullet picture number the weapon and boss tables fire.
const int kBulletNumbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 16, 21, 22, 24};

std::vector<std::string> bulletFrames()
{
    // One first picture per bullet number (7 gives Bullet07_01.png), one extra flame picture and
    // two runs of six hit pictures: 16 + 1 + 12 = 29 names.
    std::vector<std::string> out;
    for (int n : kBulletNumbers)
        out.push_back(format("Bullet%02d_01.png", n));
    out.push_back("Bullet24_02.png"); // the rocket's flame animates
    return joined({out, numbered("hit01%02d.png", 1, 6), numbered("hit02%02d.png", 1, 6)});
}

std::vector<std::string> itemFrames()
{
    return joined({numbered("Item01%02d.png", 1, 4), numbered("Item08%02d.png", 1, 4),
                   numbered("Item09%02d.png", 1, 4), numbered("Item10%02d.png", 1, 4)});
}

std::vector<std::string> bombFrames()
{
    return joined({numbered("Explode04%02d.png", 1, 4), {"Round01.png"}});
}

// One atlas file and the frame names it must hold. An empty frame list still demands that the
// atlas loads and contains at least one frame.
struct AtlasCase {
    std::string plist;
    std::vector<std::string> frames;
};

std::vector<AtlasCase> atlasCases()
{
    std::vector<AtlasCase> cases = {
        {"player/Player.plist", numbered("Player%02d.png", 1, 4)},
        {"Enemy/Enemy.plist", numbered("Enemy%02d01.png", 1, 10)},
        {"bullet/Bullet.plist", bulletFrames()},
        {"effect/Effect.plist", bombFrames()},
        {"effect/Effect01.plist",
         joined({numbered("Explode01%02d.png", 1, 10), numbered("Explode03%02d.png", 1, 6)})},
        {"item/Item.plist", itemFrames()},
        {"UI/BossTips.plist",
         joined({numbered("Bosstip_%02d.png", 1, 31),
                 {"GameUI_Left.png", "GameUI_Center.png", "GameUI_Right.png", "HP_New.png",
                  "PlaneCountNew.png", "BombPicNew.png", "BombValueFGNew.png", "BossHPB.png",
                  "BossHPB2.png", "BossHPF.png", "ScreenTipBack.png", "ScreenTip.png",
                  "SmallStar.png", "Star.png"},
                 numbered("BossName%d.png", 1, 5)})},
        {"UI/UI03.plist", {"BackGroundImage.png", "MainSceneStart.png"}},
        {"UI/UI04.plist", numbered("kuang%04d.png", 1, 10)},
        {"UI/Logo.plist", {}},
        {"UI/SelectUI/SelectUIOthers.plist",
         {"Planelock.png", "ShopBuyButton1.png", "ShopBuyButton2.png", "chackBoxTag.png"}},
    };
    // All seven boss atlases must load, but only the first five are asked for a body and a name
    // picture. Numbers 6 and 7 keep the empty list.
    for (int b = 1; b <= 7; ++b) {
        AtlasCase c{format("level/Boss%02d.plist", b), {}};
        if (b <= 5)
            c.frames = {format("Boss%02d.png", b), format("BossName%d.png", b)};
        cases.push_back(c);
    }
    for (int m = 1; m <= 5; ++m) {
        // The two-digit number is used in the atlas name and in each of its frames, so level 3
        // asks Level03.plist for LevelMap03.png and LevelMiddle03_01.png.
        std::string mm = format("%02d", m);
        cases.push_back({"level/Level" + mm + ".plist",
                         {"LevelMap" + mm + ".png", "LevelMapStop" + mm + ".png",
                          "LevelMapLow" + mm + ".png", "LevelMiddle" + mm + "_01.png",
                          "LevelMiddle" + mm + "_02.png", "LevelMiddle" + mm + "_03.png",
                          "LevelMiddle" + mm + "_04.png"}});
    }
    return cases;
}

class AssetsTest : public ::testing::Test {
protected:
    SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
    // Loads one atlas alone, so the frames found are its own.
    bool loadAlone(const std::string& plist)
    {
        // Frames are looked up by name across the whole cache. BossName1.png, for instance, is
        // expected in both UI/BossTips.plist and level/Boss01.plist, so a leftover from one would
        // hide its absence from the other.
        cache().removeAll();
        return cache().addSpriteFramesWithFile(plist);
    }

    // GoogleTest builds a new fixture for each test, so each starts with its own environment and
    // its own log.
    test_support::TestEnvironment env;
};

TEST_F(AssetsTest, EveryAtlasHoldsTheFramesTheGameAsksFor)
{
    for (const AtlasCase& c : atlasCases()) {
        SCOPED_TRACE(c.plist);
        ASSERT_TRUE(loadAlone(c.plist));
        EXPECT_GT(cache().getFrameCount(), 0u);
        // EXPECT rather than ASSERT, so that one run reports all the missing frames of an atlas.
        for (const std::string& frame : c.frames)
            EXPECT_NE(cache().getSpriteFrameByName(frame), nullptr) << frame;
    }
    // Loading must not log a single line, even when every frame was found. The message after << is
    // evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(env.log().lines().empty()) << env.log().lines().front();
}

TEST_F(AssetsTest, FramesHaveTheContentSizesTheGameUses)
{
    struct SizeCase {
        std::string plist, frame;
        float w, h;
    };
    std::vector<SizeCase> cases;
    for (int n = 1; n <= 4; ++n)
        cases.push_back({"player/Player.plist", format("Player%02d.png", n), 136, 129});
    for (int n = 1; n <= 10; ++n)
        cases.push_back({"Enemy/Enemy.plist", format("Enemy%02d01.png", n), 84, 67});
    // Width and height of the bosses in number order; boss b reads row b - 1.
    const float bossSizes[5][2] = {{390, 282}, {284, 320}, {298, 275}, {306, 284}, {311, 321}};
    for (int b = 1; b <= 5; ++b)
        cases.push_back({format("level/Boss%02d.plist", b), format("Boss%02d.png", b),
                         bossSizes[b - 1][0], bossSizes[b - 1][1]});
    for (int m = 1; m <= 5; ++m) {
        // The main map is one screen; the backdrop covers the screen at scale 2.
        const std::string plist = format("level/Level%02d.plist", m);
        cases.push_back({plist, format("LevelMap%02d.png", m), 1280, 720});
        // Doubled, 640 x 360 gives exactly the 1280 x 720 of the screen.
        cases.push_back({plist, format("LevelMapStop%02d.png", m), 640, 360});
    }
    cases.push_back({"UI/UI03.plist", "BackGroundImage.png", 1280, 720});

    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.frame);
        ASSERT_TRUE(loadAlone(c.plist));
        SpriteFrame* f = cache().getSpriteFrameByName(c.frame);
        ASSERT_NE(f, nullptr);
        // Whole numbers of this size are exact in a float, so plain equality is enough here.
        EXPECT_EQ(f->getOriginalSize().width, c.w);
        EXPECT_EQ(f->getOriginalSize().height, c.h);
    }
}

TEST_F(AssetsTest, BatchMembersShareTheirBatchTexture)
{
    struct BatchCase {
        const char* plist;
        const char* texture;
        std::vector<std::string> frames;
    };
    const BatchCase cases[] = {
        {"bullet/Bullet.plist", "bullet/Bullet.png", bulletFrames()},
        {"item/Item.plist", "item/Item.png", itemFrames()},
        {"effect/Effect.plist", "effect/Effect.png", bombFrames()},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.texture);
        // The cache is not emptied between cases, so the three atlases lie in it together and
        // their frame names must stay distinct for the lookups to reach the right one.
        ASSERT_TRUE(cache().addSpriteFramesWithFile(c.plist));
        engine::Texture* batch = TextureCache::getInstance().addImage(c.texture);
        ASSERT_NE(batch, nullptr);
        for (const std::string& name : c.frames) {
            SpriteFrame* f = cache().getSpriteFrameByName(name);
            ASSERT_NE(f, nullptr) << name;
            // Compares pointers, not pixels: the frame must refer to the very texture object that
            // the cache returns for the batch's picture. An equal picture loaded a second time
            // would not do.
            EXPECT_EQ(f->getTexture(), batch) << name;
        }
    }
}

// Mean absolute difference of two pixel rows of a frame.
double rowDifference(const engine::Texture& t, const engine::Rect& r, int rowA, int rowB)
{
    // Reads four bytes per pixel and takes the frame as stored upright in the texture. The frame
    // must be at least one pixel wide, because the sum is divided by its width.
    const auto& px = t.getPixels();
    const int stride = t.getPixelsWide() * 4;
    const int x0 = int(r.origin.x), y0 = int(r.origin.y), w = int(r.size.width);
    double sum = 0;
    // Runs over bytes, not pixels, so alpha counts like the colours. With a texture 100 pixels
    // wide, a frame at (10, 5) and row 2, the first byte is (5 + 2) * 400 + 40 = 2840.
    for (int x = 0; x < w * 4; ++x) {
        int a = px[std::size_t((y0 + rowA) * stride + x0 * 4 + x)];
        int b = px[std::size_t((y0 + rowB) * stride + x0 * 4 + x)];
        sum += std::abs(a - b);
    }
    // The result is in byte steps: 0 for identical rows, 255 at most.
    return sum / (w * 4);
}

TEST_F(AssetsTest, MainMapsTileVertically)
{
    for (int m = 1; m <= 5; ++m) {
        SCOPED_TRACE(m);
        ASSERT_TRUE(loadAlone(format("level/Level%02d.plist", m)));
        SpriteFrame* f = cache().getSpriteFrameByName(format("LevelMap%02d.png", m));
        ASSERT_NE(f, nullptr);
        const engine::Texture& t = *f->getTexture();
        const engine::Rect r = f->getRect();
        const int h = int(r.size.height);
        // The row numbers below rest on this height, so a wrong one ends the test here.
        ASSERT_EQ(h, 720);
        // The copies stack 720 px apart: the bottom row repeats the top row exactly ...
        EXPECT_EQ(rowDifference(t, r, 0, h - 1), 0.0);
        // ... and the row before it flows into it like any two neighbouring rows do, so no
        // seam shows where one copy ends and the next begins.
        std::vector<double> steps;
        // Leaves out the last pair, which is judged on its own below. With h = 720, y runs from 0
        // to 717 and gives 718 steps, the last between rows 717 and 718.
        for (int y = 0; y + 1 < h - 1; ++y)
            steps.push_back(rowDifference(t, r, y, y + 1));
        std::sort(steps.begin(), steps.end());
        // Near the top of the sorted steps but not the maximum, so a few hard edges in the picture
        // don't loosen the limit. For 718 steps the index is 718 * 99 / 100 = 710, which leaves
        // seven steps above it.
        const double typical = steps[steps.size() * 99 / 100];
        // If the typical step is 3.0, the limit is 6.5. The added 0.5 leaves some room when the
        // rows of a map hardly differ and the typical step is close to zero.
        EXPECT_LE(rowDifference(t, r, h - 2, h - 1), 2.0 * typical + 0.5);
    }
}

TEST_F(AssetsTest, PictureFilesHaveTheSizesTheGameExpects)
{
    struct PictureCase {
        const char* file;
        int w, h; // 0: any
    };
    const PictureCase cases[] = {
        {"logo0.jpg", 0, 0},
        {"logo1.png", 1280, 720},
        {"logo2.png", 1280, 720},
        {"UI/SelectUI/background.png", 1280, 720},
        // Each fills one page of the hangar's plane view.
        {"UI/SelectUI/plane_1.png", 440, 400},
        {"UI/SelectUI/plane_2.png", 440, 400},
        {"UI/SelectUI/plane_3.png", 440, 400},
        {"UI/SelectUI/plane_4.png", 440, 400},
        {"bullet/fire.png", 0, 0},
        // Digit strips: cells 10 x 17 from '/' through '9', and 24 x 32 from '0' through '9'.
        {"font/Font17.png", 0, 17},
        {"UI/SelectUI/GUI/labelatlasimg.png", 0, 32},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.file);
        engine::Texture* t = TextureCache::getInstance().addImage(c.file);
        ASSERT_NE(t, nullptr);
        // A zero leaves that side unchecked; the picture must still load.
        if (c.w) {
            EXPECT_EQ(t->getPixelsWide(), c.w);
        }
        if (c.h) {
            EXPECT_EQ(t->getPixelsHigh(), c.h);
        }
    }
    engine::Texture* font = TextureCache::getInstance().addImage("font/Font17.png");
    ASSERT_NE(font, nullptr);
    // The strip must divide into whole cells of 10 pixels. '/' directly precedes '0' in the
    // character set, so '/' through '9' takes 11 cells, at least 110 pixels; further cells after
    // them are allowed.
    EXPECT_EQ(font->getPixelsWide() % 10, 0);
    EXPECT_GE(font->getPixelsWide(), 10 * 11);
    engine::Texture* digits = TextureCache::getInstance().addImage("UI/SelectUI/GUI/labelatlasimg.png");
    ASSERT_NE(digits, nullptr);
    // Exactly ten cells here, 240 pixels, with none to spare on the right.
    EXPECT_EQ(digits->getPixelsWide(), 24 * 10);
}

// ---- The widget layouts' pictures ----

struct ListedSize {
    int w = 0, h = 0;
};

// The pictures and frames that the layout README lists in its tables, with their sizes: rows
// whose first cell names files in backticks and whose second cell is "W x H". A cell
// "`dir/name_1.png` .. `name_4.png`" stands for the numbered files in between.
std::map<std::string, ListedSize> listedInLayoutReadme(const std::string& text)
{
    std::map<std::string, ListedSize> out;
    // Header and separator rows don't match because their second cell holds no "W x H", so they
    // drop out without special handling.
    const std::regex row(R"(^\|([^|]*)\|\s*(\d+) x (\d+)\s*\|)");
    const std::regex name("`([^`]+\\.png)`");
    // The lazy first group leaves all the digits to the number: `a_10.png` splits into "a_" and
    // "10", where a greedy group would take "a_1" and leave "0". Digits in a folder name do no
    // harm, since ".png" must follow the number.
    const std::regex range(R"(`([^`]*?)(\d+)\.png` \.\. `[^`]*?(\d+)\.png`)");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline. It then ends at the end of the text, and start moves
        // past the size, which ends the loop.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        std::smatch m;
        if (!std::regex_search(line, m, row))
            continue;
        const std::string cell = m[1];
        const ListedSize size{std::stoi(m[2]), std::stoi(m[3])};
        std::smatch r;
        if (std::regex_search(cell, r, range)) {
            // For `dir/name_1.png` .. `name_4.png` this enters dir/name_1.png to dir/name_4.png,
            // all with the row's size. The folder comes from the first name, and the numbers are
            // written without leading zeros.
            for (int i = std::stoi(r[2]); i <= std::stoi(r[3]); ++i)
                out[r[1].str() + std::to_string(i) + ".png"] = size;
            continue;
        }
        // A cell without a range may name several files, which all get the same size. A name
        // listed again in a later row takes the later size.
        for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name);
             it != std::sregex_iterator(); ++it)
            out[(*it)[1]] = size;
    }
    return out;
}

std::string readAsset(const std::string& relative)
{
    auto& files = engine::FileUtils::getInstance();
    // A file that can't be read gives an empty string. The callers notice: an empty README yields
    // no table, and an empty layout is a JSON parse error.
    return files.getStringFromFile(files.fullPathForFilename(relative)).value_or("");
}

// Every `*.ExportJson` of the hand-written UI folder, relative to the asset root.
std::vector<std::string> uiFiles()
{
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    // Searches the source tree set at build time, while the files themselves are read through
    // FileUtils. The paths are made relative to the asset root so that they fit that lookup.
    const fs::path root = CIRRUS_TEST_SOURCE_ASSETS_DIR;
    for (const auto& e : fs::recursive_directory_iterator(root / "UI"))
        if (e.path().extension() == ".ExportJson")
            out.push_back(fs::relative(e.path(), root).generic_string());
    // Directory iteration has no fixed order; sorting makes failures come in the same order on
    // each run.
    std::sort(out.begin(), out.end());
    return out;
}

// What a layout tree asks for: picture files, and the buttons with their looks.
struct LayoutPictures {
    std::set<std::string> files;
    // The picture names of one button; an empty string means that the layout gives no picture for
    // that look.
    struct ButtonLooks {
        std::string name, normal, pressed, disabled;
    };
    std::vector<ButtonLooks> buttons;
};

std::string pictureFile(const rapidjson::Value& widget, const char* key)
{
    // FindMember is used because rapidjson's operator[] asserts on a missing key. A missing key, a
    // value that isn't an object and an object without "file" all give an empty string; "file"
    // itself must be a string.
    auto it = widget.FindMember(key);
    if (it == widget.MemberEnd() || !it->value.IsObject() || !it->value.HasMember("file"))
        return "";
    return it->value["file"].GetString();
}

void collect(const rapidjson::Value& widget, LayoutPictures& out)
{
    // Looks at every member instead of a list of known keys, so a picture under a new key is found
    // too. "charMap" needs its own test because it holds the path directly, not an object with
    // "file".
    for (auto& m : widget.GetObject()) {
        if (m.value.IsObject() && m.value.HasMember("file") && m.value["file"].IsString())
            out.files.insert(m.value["file"].GetString());
        if (std::string(m.name.GetString()) == "charMap" && m.value.IsString())
            out.files.insert(m.value.GetString());
    }
    if (widget.HasMember("type") && std::string(widget["type"].GetString()) == "Button")
        out.buttons.push_back({widget.HasMember("name") ? widget["name"].GetString() : "",
                               pictureFile(widget, "normal"), pictureFile(widget, "pressed"),
                               pictureFile(widget, "disabled")});
    // Recursion goes through "children" only, and each child must be a JSON object. Button looks
    // and file names from all depths end up in the same two collections.
    if (widget.HasMember("children"))
        for (const auto& child : widget["children"].GetArray())
            collect(child, out);
}

struct UiAssets {
    std::map<std::string, ListedSize> listed; // from the README
    LayoutPictures layouts;
    std::set<std::string> armatureAtlases, armatureFrames;
};

UiAssets readUiAssets()
{
    UiAssets ui;
    ui.listed = listedInLayoutReadme(readAsset("UI/README.md"));
    for (const std::string& file : uiFiles()) {
        // The document lives for one turn of the loop. What is kept from it is copied into
        // std::string, so nothing points into freed JSON.
        rapidjson::Document doc;
        doc.Parse(readAsset(file).c_str());
        // EXPECT, because ASSERT can't be used in a function that returns a value. The next line
        // therefore repeats the test to skip the broken file after reporting it.
        EXPECT_FALSE(doc.HasParseError()) << file;
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("kind"))
            continue;
        const std::string kind = doc["kind"].GetString();
        // A layout adds its pictures and buttons, an armature its atlases and the frame of each
        // part. Files of another kind are passed over.
        if (kind == "layout") {
            collect(doc["root"], ui.layouts);
        } else if (kind == "armature") {
            for (const auto& atlas : doc["atlases"].GetArray())
                ui.armatureAtlases.insert(atlas.GetString());
            for (const auto& armature : doc["armatures"].GetArray())
                for (const auto& part : armature["parts"].GetArray())
                    ui.armatureFrames.insert(part["frame"].GetString());
        }
    }
    return ui;
}

// Mean of (r + g + b) / 3 over the pixels weighted by their alpha, and the mean spread
// between the largest and smallest channel (how colourful the picture is).
struct Tone {
    double light = 0, colour = 0;
};

Tone toneOf(const engine::Texture& t)
{
    const auto& px = t.getPixels();
    double light = 0, colour = 0, weight = 0;
    // Transparent pixels carry no weight. An opaque (200, 100, 0) beside a fully transparent pixel
    // gives light 100 and colour 200, not half of each.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const double a = px[i + 3] / 255.0;
        const int hi = std::max({px[i], px[i + 1], px[i + 2]});
        const int lo = std::min({px[i], px[i + 1], px[i + 2]});
        light += a * (px[i] + px[i + 1] + px[i + 2]) / 3.0;
        colour += a * (hi - lo);
        weight += a;
    }
    // A picture with no visible pixel has no weight to divide by and gets a tone of zero.
    return weight > 0 ? Tone{light / weight, colour / weight} : Tone{};
}

TEST_F(AssetsTest, LayoutPicturesAreListedAndDrawnAtTheirListedSizes)
{
    const UiAssets ui = readUiAssets();
    ASSERT_FALSE(ui.listed.empty()) << "no picture table found in UI/README.md";
    ASSERT_FALSE(ui.layouts.files.empty()) << "no layout found below UI/";
    // Every picture a layout names is in the list, so its size is checked below.
    for (const std::string& file : ui.layouts.files)
        EXPECT_TRUE(ui.listed.count(file)) << file << " is used by a layout but not listed";

    for (const auto& [name, size] : ui.listed) {
        // The README lists both kinds in one form; only the slash tells a picture's path from a
        // frame's bare name.
        if (name.find('/') == std::string::npos)
            continue; // a frame of an atlas, checked with the armature
        SCOPED_TRACE(name);
        engine::Texture* t = TextureCache::getInstance().addImage(name);
        // Reports and goes on, where an ASSERT would leave the pictures after this one unchecked.
        if (!t) {
            ADD_FAILURE() << "missing";
            continue;
        }
        EXPECT_EQ(t->getPixelsWide(), size.w);
        EXPECT_EQ(t->getPixelsHigh(), size.h);
        const auto& px = t->getPixels();
        bool visible = false;
        // Steps through the alpha bytes at 3, 7, 11 and so on, and stops at the first one above
        // zero.
        for (std::size_t i = 3; i < px.size() && !visible; i += 4)
            visible = px[i] > 0;
        EXPECT_TRUE(visible) << "the picture is empty";
    }
}

TEST_F(AssetsTest, ArmatureFramesAreInItsAtlasesAtTheirListedSizes)
{
    const UiAssets ui = readUiAssets();
    ASSERT_FALSE(ui.armatureFrames.empty());
    // The atlases are loaded together, since a part may come from any of them, but into an empty
    // cache, so a frame left by something else can't stand in.
    cache().removeAll();
    for (const std::string& atlas : ui.armatureAtlases)
        ASSERT_TRUE(cache().addSpriteFramesWithFile(atlas)) << atlas;
    for (const std::string& frame : ui.armatureFrames) {
        SCOPED_TRACE(frame);
        SpriteFrame* f = cache().getSpriteFrameByName(frame);
        ASSERT_NE(f, nullptr);
        auto listed = ui.listed.find(frame);
        ASSERT_NE(listed, ui.listed.end()) << "the README gives no size";
        EXPECT_EQ(f->getOriginalSize().width, listed->second.w);
        EXPECT_EQ(f->getOriginalSize().height, listed->second.h);
    }
}

// A button shows it is held by its pressed picture and that it is off by its disabled one, so
// each must read as such beside the normal picture: pressed darker, disabled greyer.
TEST_F(AssetsTest, ButtonLooksReadAsPressedAndDisabled)
{
    const UiAssets ui = readUiAssets();
    // Many buttons may share their looks; the set compares each pair of pictures once.
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& b : ui.layouts.buttons) {
        if (!b.pressed.empty())
            pairs.insert({b.normal, b.pressed});
        if (!b.disabled.empty())
            pairs.insert({b.normal, b.disabled});
    }
    ASSERT_FALSE(pairs.empty());
    for (const auto& [normal, other] : pairs) {
        SCOPED_TRACE(other);
        engine::Texture* n = TextureCache::getInstance().addImage(normal);
        engine::Texture* o = TextureCache::getInstance().addImage(other);
        ASSERT_NE(n, nullptr);
        ASSERT_NE(o, nullptr);
        const Tone a = toneOf(*n), b = toneOf(*o);
        // The pair doesn't say which look it holds, so the buttons are searched again. A picture
        // that any button uses as its disabled look is judged by the grey rule, even if another
        // uses it as pressed. The capture is written as an initialiser because C++17 lambdas can't
        // capture a structured binding directly.
        const bool disabled = ui.layouts.buttons.end() !=
                              std::find_if(ui.layouts.buttons.begin(), ui.layouts.buttons.end(),
                                           [&other = other](const auto& btn) { return btn.disabled == other; });
        // With a normal picture of colour 80 and light 150, a disabled one must stay below colour
        // 40 and a pressed one below light 138. Both comparisons are strict.
        if (disabled)
            EXPECT_LT(b.colour, a.colour * 0.5) << "a disabled button should be grey";
        else
            EXPECT_LT(b.light, a.light * 0.92) << "a pressed button should be darker";
    }
}

TEST_F(AssetsTest, TrailParticleFileDescribesAnEmitterWithItsTexture)
{
    auto text = engine::FileUtils::getInstance().getStringFromFile(
        engine::FileUtils::getInstance().fullPathForFilename("bullet/TrackBall02.plist"));
    ASSERT_TRUE(text.has_value());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text->c_str()));
    // In pugixml a missing child gives an empty node on which further calls are harmless, so one
    // check after the chain covers both levels.
    pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict);
    std::vector<std::string> keys;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        keys.push_back(k.text().get());
    for (const char* wanted :
         {"textureFileName", "emissionRate", "lifetime", "speed", "angle", "angleVariance",
          "gravity", "startSize", "endSize", "startColour", "endColour", "blend"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), wanted), keys.end()) << wanted;
    std::string texture;
    // In a plist dict a value has no name of its own; it is the element right after its key.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == "textureFileName")
            texture = k.next_sibling().text().get();
    // The texture name is taken relative to the folder of the particle file.
    EXPECT_NE(TextureCache::getInstance().addImage("bullet/" + texture), nullptr);
}

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples; // interleaved
};

Decoded decode(const std::string& path)
{
    Decoded d;
    OggVorbis_File vf;
    // A file that won't open returns zero channels, which the callers assert against before they
    // divide by the count.
    if (ov_fopen(path.c_str(), &vf) != 0)
        return d;
    vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // n counts samples per channel, at most 4096 a call. Zero is the end of the stream and a
        // negative value an error; both end the loop and keep what was decoded so far.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0)
            break;
        // The decoder hands out one array per channel. Taking one sample from each in turn stores
        // stereo as left, right, left, right.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < d.channels; ++c)
                d.samples.push_back(pcm[c][i]);
    }
    // Closes the file and frees the decoder, including the info block, which is why rate and
    // channels were copied first.
    ov_clear(&vf);
    return d;
}

TEST_F(AssetsTest, EverySoundDecodesAndIsNotSilent)
{
    struct SoundCase {
        const char* file;
        bool music;
    };
    const SoundCase cases[] = {
        {"sounds/Button.ogg", false},     {"sounds/BangSound01.ogg", false},
        {"sounds/GetItem.ogg", false},    {"sounds/Alert.ogg", false},
        {"sounds/BossExplode.ogg", false}, {"sounds/UIMusic.ogg", true},
        {"sounds/Level01.ogg", true},     {"sounds/BossMusic.ogg", true},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = engine::FileUtils::getInstance().fullPathForFilename(c.file);
        ASSERT_FALSE(path.empty());
        Decoded d = decode(path);
        ASSERT_GT(d.channels, 0);
        EXPECT_EQ(d.rate, 44100);
        ASSERT_FALSE(d.samples.empty());
        double sum = 0, peak = 0;
        for (float s : d.samples) {
            sum += double(s) * s;
            peak = std::max(peak, double(std::fabs(s)));
        }
        // Ten times the logarithm of the mean square equals twenty times that of the RMS: an RMS
        // of 0.1 gives -20 dB. The limit of -35 dB is an RMS of about 0.018, and pure silence
        // gives minus infinity, which fails.
        const double rmsDb = 10.0 * std::log10(sum / double(d.samples.size()));
        EXPECT_GT(rmsDb, -35.0);
        EXPECT_LE(peak, 1.0);
        // Samples count all channels, so 2,646,000 of them in stereo at 44100 Hz are 1,323,000
        // frames, or 30 seconds.
        const double seconds = double(d.samples.size()) / d.channels / double(d.rate);
        if (c.music) {
            EXPECT_GE(seconds, 30.0);
            EXPECT_LE(seconds, 60.0);
        } else {
            EXPECT_LE(seconds, 5.0);
        }
    }
}

// A loop plays its end straight into its start, so the step across that point must look like
// any other step between neighbouring samples, not like a cut.
TEST_F(AssetsTest, MusicLoopsWithoutAJumpAtTheLoopPoint)
{
    for (const char* file : {"sounds/UIMusic.ogg", "sounds/Level01.ogg", "sounds/BossMusic.ogg"}) {
        SCOPED_TRACE(file);
        Decoded d = decode(engine::FileUtils::getInstance().fullPathForFilename(file));
        // The indices below step by two per frame, so the sound must be stereo. Only the first
        // channel is examined.
        ASSERT_EQ(d.channels, 2);
        const std::size_t frames = d.samples.size() / 2;
        ASSERT_GT(frames, 1000u);
        // Energy just before and just after the loop point is alike (no fade out or in).
        auto rms = [&](std::size_t from, std::size_t count) {
            double s = 0;
            for (std::size_t i = from; i < from + count; ++i)
                s += double(d.samples[2 * i]) * d.samples[2 * i];
            return std::sqrt(s / double(count));
        };
        // A tenth of a second at 44100 Hz.
        const std::size_t window = 4410;
        double head = rms(0, window), tail = rms(frames - window, window);
        EXPECT_GT(head, 0.01);
        EXPECT_GT(tail, 0.01);
        // An RMS of 0.05 at one end and 0.15 at the other is a ratio of 3 and passes.
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 4.0);
        // A click: the step across the loop point is larger than the steps around it.
        double local = 0;
        // Takes the largest of 256 steps at the start and 256 at the end. With 1000 frames, the
        // first tail step has j = 998 and runs from frame 998 to 999, the last one.
        for (std::size_t i = 0; i < 256; ++i) {
            local = std::max(local, double(std::fabs(d.samples[2 * (i + 1)] - d.samples[2 * i])));
            std::size_t j = frames - 2 - i;
            local = std::max(local, double(std::fabs(d.samples[2 * (j + 1)] - d.samples[2 * j])));
        }
        // The loop step runs from the last frame to the first. If the largest step nearby is 0.02,
        // it may be 0.03 at most.
        const double jump = std::fabs(d.samples[0] - d.samples[2 * (frames - 1)]);
        EXPECT_LE(jump, 1.5 * local);
    }
}

} // namespace
