// The game's own layout files and armature: they load cleanly, hold every widget the screens
// look up, sit on the screen, and use exactly the pictures that assets/UI/README.md lists.

#include "engine/ui/Armature.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace engine;
using namespace engine::ui;

namespace {

// The layouts, the armature and the README are read from the source tree, so an edit to one of
// them is tested as it stands there.
const std::string kSourceAssets = CIRRUS_TEST_SOURCE_ASSETS_DIR;

// One README row. `path` is the text between the backticks: a picture's path in one table, a
// frame's name in the armature's table.
struct ListedPicture {
    std::string path;
    int width = 0;
    int height = 0;
};

// A file that cannot be opened gives an empty string. For the README this turns into an empty
// list, which is why the atlas writer and the README test assert that their list is not empty.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows "| `path` | W x H | ... |" of the README table that starts after `heading`, up to
// the first line that is not a table row.
std::vector<ListedPicture> listedPictures(const std::string& heading) {
    std::istringstream readme(readWhole(kSourceAssets + "/UI/README.md"));
    // A row such as "| `a.png` | 240 x 72 | x |" gives {"a.png", 240, 72}. The table's title row
    // and separator row do not match and are skipped without ending the table.
    const std::regex row(R"(^\| `([^`]+)` \| (\d+) x (\d+) \|.*)");
    std::vector<ListedPicture> pictures;
    std::string line;
    bool inSection = false, inTable = false;
    while (std::getline(readme, line)) {
        if (!inSection) {
            // rfind with position 0 can match just at the start of the line, so this is a prefix
            // test. The heading may therefore be the first words of a longer line.
            inSection = line.rfind(heading, 0) == 0;
            continue;
        }
        const bool tableLine = line.rfind("|", 0) == 0;
        // Text between the heading and the table is passed over. Once a table row has been seen,
        // the first other line ends the search, so a later table is not read by mistake.
        if (inTable && !tableLine) {
            break;
        }
        inTable = inTable || tableLine;
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            pictures.push_back({m[1], std::stoi(m[2]), std::stoi(m[3])});
        }
    }
    return pictures;
}

// `path` is relative to the assets folder, and `names` holds the widgets that must be found in
// that file.
struct LayoutFile {
    const char* path;
    std::vector<std::string> names;
};

// Names are compared exactly as written, so renaming a widget in a layout file means changing it
// here too, and in the table of direct children if it is listed there.
const LayoutFile kLayouts[] = {
    {"UI/MainUI/MainUI.ExportJson", {"Panel_Pause", "Button_PauseContinue", "Button_PauseExit"}},
    {"UI/GameUI/statistics_1.ExportJson",
     {"Panel_Base",
      "Button_BaseStop",
      "Panel_Stop",
      "Button_StopReturn",
      "Button_StopMainMenu",
      "Panel_Rresurgence",
      "Button_Resurgence",
      "Button_ResurgenceMain",
      "Label_ResurgenceCoinsShow",
      "Label_ResurgencePayShow",
      "Panel_Statistics",
      "Label_StatisticsTimeMinNum",
      "Label_StatisticsTimeSecNum",
      "Label_StatisticsRecord",
      "Label_StatisticsKillPercentage",
      "Label_StatisticsMaxHit",
      "ProgressBar_StatisticsExperience",
      "Button_StatisticsMainMenu",
      "Button_StatisticsReplay",
      "Button_StatisticsNextLevel"}},
    {"UI/SelectUI/SelectUI.ExportJson",
     {"Button_BaseCorvaneLab",
      "Button_BaseLevelSelect",
      "Button_BaseRankingList",
      "Button_BaseSetting",
      "Panel_PlaneSelect",
      "Page_Plane",
      "Button_PlaneLeft",
      "Button_PlaneRight",
      "Panel_4",
      "AtlasLabel_PlaneArmoured",
      "AtlasLabel_PlaneFirePower",
      "AtlasLabel_PlaneMoveSpeed",
      "Label_PlanePayShow",
      "Image_PlanePayBackground",
      "Button_BasePlay",
      "Label_BaseGoldCoinsShow",
      "Panel_CoinsInsufficient",
      "Button_CoinsInsReturn",
      "Panel_LevelSelect",
      "Page_Level",
      "Button_LevelLeft",
      "Button_LevelRight",
      "Image_BossName",
      "Panel_Setting",
      "Button_SettingClose",
      "Slider_SettingMusic",
      "Slider_SettingEffect",
      "Button_SettingIsDelayState",
      "Panel_Unopened",
      "Button_UnopenedContinue",
      "Panel_Exit",
      "Button_ExitContinue",
      "Button_Exit"}},
};

// Panels whose buttons the screens show, hide and enable one by one, so they must be direct
// children.
const std::pair<const char*, const char*> kDirectChildren[] = {
    {"Button_PauseContinue", "Panel_Pause"},
    {"Button_PauseExit", "Panel_Pause"},
    {"Button_StopReturn", "Panel_Stop"},
    {"Button_StopMainMenu", "Panel_Stop"},
    {"Button_Resurgence", "Panel_Rresurgence"},
    {"Button_ResurgenceMain", "Panel_Rresurgence"},
    {"Label_ResurgenceCoinsShow", "Panel_Rresurgence"},
    {"Label_ResurgencePayShow", "Panel_Rresurgence"},
    {"Panel_Statistics", "Panel_Base"},
    {"Button_StatisticsMainMenu", "Panel_Statistics"},
    {"Button_StatisticsReplay", "Panel_Statistics"},
    {"Button_StatisticsNextLevel", "Panel_Statistics"},
    {"Page_Plane", "Panel_PlaneSelect"},
    {"Button_PlaneLeft", "Panel_PlaneSelect"},
    {"Button_PlaneRight", "Panel_PlaneSelect"},
    {"Button_CoinsInsReturn", "Panel_CoinsInsufficient"},
    {"Page_Level", "Panel_LevelSelect"},
    {"Button_LevelLeft", "Panel_LevelSelect"},
    {"Button_LevelRight", "Panel_LevelSelect"},
    {"Button_SettingClose", "Panel_Setting"},
    {"Slider_SettingMusic", "Panel_Setting"},
    {"Slider_SettingEffect", "Panel_Setting"},
    {"Button_SettingIsDelayState", "Panel_Setting"},
    {"Button_UnopenedContinue", "Panel_Unopened"},
    {"Button_ExitContinue", "Panel_Exit"},
    {"Button_Exit", "Panel_Exit"},
};

// The widget type a name promises.
bool hasTheTypeItsNameSays(Widget* w) {
    const std::string& n = w->getName();
    // The prefix must stand at the very start, so "AtlasLabel_PlaneArmoured" is not taken for a
    // "Label_" and the order of the branches does not matter.
    auto starts = [&](const char* prefix) { return n.rfind(prefix, 0) == 0; };
    if (starts("Button_")) {
        return dynamic_cast<Button*>(w) != nullptr;
    }
    if (starts("AtlasLabel_")) {
        return dynamic_cast<AtlasLabel*>(w) != nullptr;
    }
    if (starts("Label_")) {
        return dynamic_cast<ui::Label*>(w) != nullptr;
    }
    if (starts("Slider_")) {
        return dynamic_cast<Slider*>(w) != nullptr;
    }
    if (starts("Image_")) {
        return dynamic_cast<ImageView*>(w) != nullptr;
    }
    if (starts("ProgressBar_")) {
        return dynamic_cast<LoadingBar*>(w) != nullptr;
    }
    // The cast also accepts classes derived from Layout, so this branch does not tell one kind of
    // panel from another.
    if (starts("Panel_") || starts("Page_")) {
        return dynamic_cast<Layout*>(w) != nullptr;
    }
    // A name with another prefix promises nothing and passes. A new prefix needs its own branch
    // before its type is checked.
    return true;
}

// Walks the tree depth first and puts a parent ahead of its children. The starting node itself is
// not added, and a child that is not a widget is left out while its own children are still
// searched.
void collect(Node* node, std::vector<Widget*>& out) {
    for (Node* child : node->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child)) {
            out.push_back(w);
        }
        collect(child, out);
    }
}

// The content rectangle starts at (0, 0) in the widget's own space. The transform takes it through
// the widget's and its ancestors' placement, so boxes from different panels can be compared.
Rect screenBox(const Widget* w) {
    const Size& s = w->getContentSize();
    return w->getNodeToWorldTransform().apply(Rect{0, 0, s.width, s.height});
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: x 0..100 and x
// 100..200 fail the test 100 < 100.
bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

class LayoutFilesTest : public ui_fixture::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // mkdtemp replaces the six X in place, so the pattern must be a writable string and not a
        // literal. It holds the real folder name afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cirrus-layouts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        FileUtils::getInstance().setSearchPaths({folder, kSourceAssets});
        // Stand-ins, at the listed sizes, for the pictures the asset generator draws.
        for (const ListedPicture& p : listedPictures("## Pictures the layouts use")) {
            picture(p.path, p.width, p.height);
        }
    }

    void TearDown() override {
        UiFixture::TearDown();
        // With an error code, remove_all reports trouble there instead of throwing, so a folder
        // that cannot be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A stand-in for the select screen's atlas holding the armature's frames.
    void writeArmatureAtlas() {
        std::filesystem::create_directories(folder + "/UI/SelectUI");
        const auto frames = listedPictures("Frames of the armature");
        // listedPictures compares just the start of a line, so this list may follow an ordinary
        // sentence as well as a "##" heading.
        ASSERT_FALSE(frames.empty());
        int width = 0, height = 0;
        // The frames are laid side by side in one row: the widths add up and the tallest sets the
        // height. Frames of 100 x 50 and 60 x 80 need an atlas of 160 x 80.
        for (const ListedPicture& f : frames) {
            width += f.width;
            height = std::max(height, f.height);
        }
        // Four bytes per pixel, all 255, make an opaque white image. The cast comes first so that
        // the product is computed as size_t and not as int.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        // The rows are packed without gaps, so the stride is width * 4 bytes. The function returns
        // 0 when it could not write the file.
        ASSERT_NE(stbi_write_png((folder + "/UI/SelectUI/SelectUIOthers.png").c_str(), width,
                                 height, 4, rgba.data(), width * 4),
                  0);
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                            "<dict><key>frames</key><dict>";
        int x = 0;
        for (const ListedPicture& f : frames) {
            // Appended piece by piece: GCC 12 misreads `"{" + std::to_string(n)` as an
            // overlapping copy.
            std::string size = "{";
            size += std::to_string(f.width);
            size += ',';
            size += std::to_string(f.height);
            size += '}';
            // The frame is written as {{x,y},{w,h}}. With the two example frames above, the second
            // becomes {{100,0},{60,80}}. Offset zero and a source size equal to the frame's own
            // describe a frame that was not trimmed.
            plist += "<key>" + f.path + "</key><dict><key>frame</key><string>{{" +
                     std::to_string(x) + ",0}," + size +
                     "}</string><key>offset</key>"
                     "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>"
                     "<string>" +
                     size + "</string></dict>";
            // The next frame starts where this one ends, which matches how the total width was
            // added up.
            x += f.width;
        }
        plist += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                 "<key>textureFileName</key><string>SelectUIOthers.png</string>"
                 "<key>size</key><string>{" +
                 std::to_string(width) + "," + std::to_string(height) +
                 "}</string></dict></dict></plist>\n";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the armature is loaded.
        std::ofstream(folder + "/UI/SelectUI/SelectUIOthers.plist") << plist;
    }

    std::string folder;
};

TEST_F(LayoutFilesTest, EachLayoutLoadsWithoutALogLineAndHoldsEveryNamedWidget) {
    for (const LayoutFile& file : kLayouts) {
        // The capture is opened before the file is read, so it also holds what the reader logs
        // while building the tree.
        LogCapture capture;
        RefPtr<Widget> root = LayoutReader::getInstance().widgetFromFile(file.path);
        ASSERT_NE(root, nullptr) << file.path;
        EXPECT_TRUE(capture.lines().empty())
            << file.path << ": " << (capture.lines().empty() ? "" : capture.lines().front());
        for (const std::string& name : file.names) {
            Widget* w = root->findWidgetByName(name);
            // EXPECT with a separate null check, not ASSERT, so one run reports all the names a
            // file lacks.
            EXPECT_NE(w, nullptr) << file.path << " lacks " << name;
            if (w) {
                EXPECT_TRUE(hasTheTypeItsNameSays(w)) << name;
            }
        }
        for (const auto& [child, parent] : kDirectChildren) {
            // The table covers the three layouts together, so a child that is not in this file is
            // passed over here. A missing widget is reported by the loop above, since the listed
            // children also appear among the files' names.
            if (Widget* w = root->findWidgetByName(child)) {
                ASSERT_NE(w->getParent(), nullptr);
                EXPECT_EQ(static_cast<Widget*>(w->getParent())->getName(), parent) << child;
            }
        }
    }
}

// Widgets that carry something to read or press; pictures and panels are their backgrounds.
bool isForeground(Widget* w) {
    // Only these four types and classes derived from them count. A progress bar is treated as
    // background, so the overlap and dialog tests ignore it.
    return dynamic_cast<Button*>(w) || dynamic_cast<ui::Label*>(w) ||
           dynamic_cast<AtlasLabel*>(w) || dynamic_cast<Slider*>(w);
}

TEST_F(LayoutFilesTest, EveryWidgetIsOnTheScreenAndNoTwoTextsOrButtonsOfAPanelOverlap) {
    for (const LayoutFile& file : kLayouts) {
        RefPtr<Widget> root = LayoutReader::getInstance().widgetFromFile(file.path);
        ASSERT_NE(root, nullptr);
        std::vector<Widget*> widgets;
        collect(root.get(), widgets);
        for (Widget* w : widgets) {
            const Rect box = screenBox(w);
            // The screen is 1280 x 720 and a widget may touch its border. Visibility is not asked
            // for, so panels that start hidden must fit as well.
            EXPECT_TRUE(box.getMinX() >= 0 && box.getMinY() >= 0 && box.getMaxX() <= 1280 &&
                        box.getMaxY() <= 720)
                << file.path << ": " << w->getName() << " leaves the screen";
        }
        for (Widget* a : widgets) {
            for (Widget* b : widgets) {
                // Comparing the pointers takes each pair once and leaves out a widget paired with
                // itself. Only siblings are compared, because separate panels may lie over one
                // another.
                if (a < b && a->getParent() == b->getParent() && isForeground(a) &&
                    isForeground(b)) {
                    EXPECT_FALSE(overlaps(screenBox(a), screenBox(b)))
                        << a->getName() << " and " << b->getName();
                }
            }
        }
    }
}

TEST_F(LayoutFilesTest, WhatADialogShowsStaysInsideItsBox) {
    int dialogs = 0;
    for (const LayoutFile& file : kLayouts) {
        RefPtr<Widget> root = LayoutReader::getInstance().widgetFromFile(file.path);
        ASSERT_NE(root, nullptr);
        std::vector<Widget*> widgets;
        collect(root.get(), widgets);
        for (Widget* back : widgets) {
            const std::string& name = back->getName();
            // A dialog's box is an ImageView whose name ends in "Back". The length is tested first
            // because size() - 4 is unsigned: for a shorter name it would wrap to a huge position
            // and compare would throw.
            if (!dynamic_cast<ImageView*>(back) || name.size() < 4 ||
                name.compare(name.size() - 4, 4, "Back") != 0) {
                continue;
            }
            ++dialogs;
            const Rect box = screenBox(back);
            for (Node* sibling : back->getParent()->getChildren()) {
                auto* w = dynamic_cast<Widget*>(sibling);
                if (!w || !isForeground(w)) {
                    continue;
                }
                const Rect r = screenBox(w);
                // Here the limits are inclusive, so a widget may lie flush with the edge of the
                // box.
                EXPECT_TRUE(r.getMinX() >= box.getMinX() && r.getMaxX() <= box.getMaxX() &&
                            r.getMinY() >= box.getMinY() && r.getMaxY() <= box.getMaxY())
                    << w->getName() << " sticks out of " << name;
            }
        }
    }
    // If no name ended in "Back", the loop would check nothing and still pass. This count makes
    // that a failure.
    EXPECT_GT(dialogs, 0);
}

TEST_F(LayoutFilesTest, TheReadmeListsExactlyThePicturesTheLayoutsUse) {
    std::string allLayouts;
    for (const LayoutFile& file : kLayouts) {
        allLayouts += readWhole(kSourceAssets + "/" + file.path);
    }
    const auto listed = listedPictures("## Pictures the layouts use");
    ASSERT_FALSE(listed.empty());
    for (const ListedPicture& p : listed) {
        // The quotes on both sides make the whole path match: searching for "coin.png" with its
        // quotes does not find "ui/coin.png".
        EXPECT_NE(allLayouts.find("\"" + p.path + "\""), std::string::npos)
            << p.path << " is listed but no layout uses it";
    }
    // The other direction: a picture a layout uses but the README lacks has no stand-in, so
    // loading the layout would log it; EachLayoutLoadsWithoutALogLine... catches that.
}

TEST_F(LayoutFilesTest, TheHangarArmatureLoadsAndPlaysItsFirstAnimation) {
    // The atlas must exist before the armature is loaded and created. An ASSERT that fails in this
    // helper marks the test as failed but ends just the helper, so the lines below still run.
    writeArmatureAtlas();
    LogCapture capture;
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(
        "UI/SelectUI/NewAnimation.ExportJson"));
    RefPtr<Armature> armature = Armature::create("NewAnimation");
    ASSERT_NE(armature, nullptr);
    ASSERT_NE(armature->getArmatureData(), nullptr);
    // A part whose frame is missing gets no sprite, so equal counts show that the README's list
    // covers the frames of all the parts.
    EXPECT_EQ(armature->getChildrenCount(), armature->getArmatureData()->parts.size());
    EXPECT_TRUE(armature->getAnimation()->playByIndex(0));
    EXPECT_TRUE(armature->getAnimation()->isLooping());
    // gtest evaluates the streamed message only when the check fails, and then there is a first
    // line to take.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

} // namespace
