/*
 * Checks the reader that turns layout JSON into a tree of widgets, from a complete fixture down to
 * single wrong fields. A fault in the document gives a log line and no root. A fault in a widget
 * or field is logged, and the rest of the tree is still built. Most of these tests pass text
 * straight to widgetFromText, in tables of cases with one log capture per case, while the tests of
 * the fixture, a missing file and the kept text go through widgetFromFile.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class LayoutReaderTest : public ui_fixture::UiFixture {
protected:
    // The sizes matter to the tests: the button takes its content size from its 240 x 72 picture,
    // and the width of a digit follows from the 240 x 32 strip. "button_down.png" is registered as
    // a frame, the others as single pictures.
    void SetUp() override {
        UiFixture::SetUp();
        FileUtils::getInstance().setSearchPaths({CIRRUS_TEST_FIXTURES_DIR});
        picture("ui/button.png", 240, 72);
        picture("ui/digits.png", 240, 32);
        picture("ui/coin.png", 40, 40);
        picture("ui/track.png", 360, 16);
        frame("button_down.png", 240, 72);
    }

    // Looks a widget up by name and casts it to the expected type. EXPECT does not leave the
    // function, so a missing widget is reported and comes back as null, as does one of another
    // type.
    template <typename T> T* find(Widget* root, const std::string& name) {
        Widget* w = root->findWidgetByName(name);
        EXPECT_NE(w, nullptr) << name;
        auto* typed = dynamic_cast<T*>(w);
        EXPECT_NE(typed, nullptr) << name << " has the wrong type";
        return typed;
    }

    // A layout whose root holds the given child widget objects.
    static std::string withChildren(const std::string& children) {
        // The text is pasted between the brackets unchanged. It can be several objects joined by
        // commas, or something that is not an object at all, which the table of bad widgets makes
        // use of.
        return R"({"kind": "layout", "version": 1, "root": {"type": "Panel", "name": "Root",
                  "children": [)" +
               children + "]}}";
    }
};

TEST_F(LayoutReaderTest, TheSmallFixtureBuildsEveryWidgetWithItsFields) {
    LogCapture capture;
    RefPtr<Widget> root = LayoutReader::getInstance().widgetFromFile("ui/small.ExportJson");
    ASSERT_NE(root, nullptr);
    // No log line means that the reader knew and accepted every field in the fixture.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();

    auto* base = dynamic_cast<Layout*>(root.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getName(), "Panel_Base");
    EXPECT_EQ(base->getTag(), 7);
    EXPECT_EQ(base->getContentSize(), (Size{1280, 720}));
    EXPECT_EQ(base->getAnchorPoint(), (Vec2{0, 0})) << "panels anchor at the lower-left corner";
    EXPECT_EQ(base->getBackgroundColor(), (std::optional<Color4B>{Color4B{10, 20, 30, 40}}));
    // A panel takes no touches unless its file says so, which Panel_Dialog below does. A button is
    // the other way round.
    EXPECT_FALSE(base->isTouchEnabled());

    auto* dialog = find<Layout>(root, "Panel_Dialog");
    EXPECT_EQ(dialog->getParent(), root.get());
    EXPECT_EQ(dialog->getPosition(), (Vec2{640, 360}));
    EXPECT_EQ(dialog->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(dialog->getZOrder(), 3);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->isTouchEnabled());
    EXPECT_EQ(dialog->getOpacity(), 200);
    EXPECT_TRUE(dialog->isClippingEnabled());

    auto* ok = find<Button>(root, "Button_Ok");
    // The button's parent is the dialog and not the root, so nesting in the file is kept in the
    // tree.
    EXPECT_EQ(ok->getParent(), dialog);
    EXPECT_EQ(ok->getContentSize(), (Size{240, 72})) << "the size of its normal picture";
    EXPECT_EQ(ok->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(ok->isTouchEnabled()) << "buttons take touches unless told otherwise";
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_EQ(ok->getTitleFontSize(), 30);
    EXPECT_EQ(ok->getTitleColor(), (Color3B{255, 255, 0}));

    auto* title = find<ui::Label>(root, "Label_Title");
    EXPECT_EQ(title->getText(), "Paused");
    EXPECT_EQ(title->getFontSize(), 40);
    EXPECT_TRUE(title->isBold());
    EXPECT_EQ(title->getColor(), (Color3B{255, 210, 60}));
    EXPECT_GT(title->getContentSize().width, 0);

    auto* score = find<AtlasLabel>(root, "AtlasLabel_Score");
    EXPECT_EQ(score->getStringValue(), "0123");
    // Four characters over 96 pixels are 24 each, a tenth of the 240 pixel strip. The height is
    // that of the strip.
    EXPECT_EQ(score->getContentSize(), (Size{96, 32}));

    auto* coin = find<ImageView>(root, "Image_Coin");
    EXPECT_EQ(coin->getScaleX(), 2);
    EXPECT_EQ(coin->getRotation(), 45);
    EXPECT_FALSE(coin->isTouchEnabled());

    EXPECT_EQ(find<Slider>(root, "Slider_Volume")->getPercent(), 70);
    auto* option = find<CheckBox>(root, "CheckBox_Option");
    EXPECT_TRUE(option->isSelected());
    EXPECT_FALSE(option->isTouchEnabled());

    auto* bar = find<LoadingBar>(root, "LoadingBar_Score");
    EXPECT_EQ(bar->getPercent(), 35);
    EXPECT_EQ(bar->getDirection(), LoadingBarDirection::Right);
    EXPECT_EQ(bar->getContentSize(), (Size{300, 20})) << "a given size wins over the picture's";

    auto* pages = find<PageView>(root, "PageView_Planes");
    EXPECT_EQ(pages->getTag(), 1);
    // ASSERT, because the next lines ask for page 1 and follow the pointer they get.
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPage(1)->getName(), "Page_Two");
    EXPECT_NE(pages->getPage(1)->getChildWidgetByName("ImagePlaneLock1"), nullptr);
}

// `logged` is a piece of the expected message, enough to tell which check refused the text.
struct BrokenFile {
    const char* what;
    const char* text;
    const char* logged;
};

TEST_F(LayoutReaderTest, ABrokenFileGivesALogLineAndNoRoot) {
    // The "cut short" text stops inside the string "Pan, so the parser reaches the end in the
    // middle of a value. A version given as the text "1" is refused like a wrong number: the type
    // has to match as well.
    const BrokenFile cases[] = {
        {"empty", "", "not valid JSON"},
        {"not JSON", "Panel_Base {", "not valid JSON"},
        {"cut short", R"({"kind": "layout", "version": 1, "root": {"type": "Pan)",
         "not valid JSON"},
        {"an array", "[1, 2]", "must hold a JSON object"},
        {"no kind", R"({"version": 1, "root": {"type": "Panel"}})", "\"kind\""},
        {"an armature file", R"({"kind": "armature", "version": 1})", "\"kind\""},
        {"a newer version", R"({"kind": "layout", "version": 2, "root": {"type": "Panel"}})",
         "\"version\""},
        {"version as text", R"({"kind": "layout", "version": "1", "root": {"type": "Panel"}})",
         "\"version\""},
        {"no root", R"({"kind": "layout", "version": 1})", "no \"root\""},
        {"a button as root", R"({"kind": "layout", "version": 1, "root": {"type": "Button"}})",
         "must be a Panel"},
        {"root is a list", R"({"kind": "layout", "version": 1, "root": []})", "must be a Panel"},
    };
    for (const BrokenFile& c : cases) {
        LogCapture capture;
        // No part of the tree is handed out for a broken document, even when its root would have
        // been usable, as in the case with the newer version.
        EXPECT_EQ(LayoutReader::widgetFromText(c.text, "broken.ExportJson"), nullptr) << c.what;
        EXPECT_TRUE(capture.contains(c.logged)) << c.what;
        EXPECT_TRUE(capture.contains("broken.ExportJson")) << c.what << ": names the file";
    }
}

TEST_F(LayoutReaderTest, AMissingFileGivesALogLineAndNoRoot) {
    LogCapture capture;
    EXPECT_EQ(LayoutReader::getInstance().widgetFromFile("ui/nowhere.ExportJson"), nullptr);
    // The message must hold the path as the caller gave it, so that the log shows which request
    // failed.
    EXPECT_TRUE(capture.contains("ui/nowhere.ExportJson"));
}

// `childBuilt` says whether the widget "X" should still be in the tree after the message in
// `logged`.
struct BadWidget {
    const char* what;
    const char* child;
    const char* logged;
    bool childBuilt;
};

// The damage stays as small as possible. Without a usable type no widget can be made, so it is
// dropped together with its children. With a wrong or unknown field the widget is built and just
// that field is passed over.
TEST_F(LayoutReaderTest, BadWidgetsAndFieldsAreLoggedAndSkipped) {
    const BadWidget cases[] = {
        {"unknown type", R"({"type": "Sprite3D", "name": "X",
           "children": [{"type": "Button", "name": "Inner"}]})",
         "unknown widget type \"Sprite3D\"", false},
        {"no type", R"({"name": "X"})", "needs a \"type\"", false},
        {"type is a number", R"({"type": 3, "name": "X"})", "needs a \"type\"", false},
        {"not an object", R"("Button_X")", "must be a JSON object", false},
        {"unknown field", R"({"type": "Button", "name": "X", "colour": [1, 2, 3]})",
         "unknown field \"colour\"", true},
        {"field of another type of widget", R"({"type": "ImageView", "name": "X", "title": "a"})",
         "unknown field \"title\" for a ImageView", true},
        {"position as text", R"({"type": "Button", "name": "X", "position": "10,20"})",
         "field \"position\" must be [x, y]", true},
        {"position with three numbers", R"({"type": "Button", "name": "X", "position": [1,2,3]})",
         "field \"position\" must be [x, y]", true},
        {"opacity out of range", R"({"type": "Panel", "name": "X", "opacity": 300})",
         "field \"opacity\" must be an integer 0..255", true},
        {"negative size", R"({"type": "Panel", "name": "X", "size": [-5, 10]})", "field \"size\"",
         true},
        {"a size for a label", R"({"type": "Label", "name": "X", "size": [5, 10]})",
         "unknown field \"size\" for a Label", true},
        {"a picture with both kinds", R"({"type": "ImageView", "name": "X",
           "image": {"file": "a.png", "frame": "b.png"}})",
         "field \"image\" must be", true},
        {"a bad colour", R"({"type": "Label", "name": "X", "color": [255, 0, 256]})",
         "field \"color\"", true},
        {"visible as a number", R"({"type": "Panel", "name": "X", "visible": 0})",
         "field \"visible\" must be true or false", true},
        {"children not a list", R"({"type": "Panel", "name": "X", "children": {}})",
         "field \"children\" must be an array", true},
        {"a page that is not a panel", R"({"type": "PageView", "name": "X",
           "children": [{"type": "Button", "name": "NotAPage"}]})",
         "pages of a PageView must be Panels", true},
        {"an atlas label without its strip", R"({"type": "AtlasLabel", "name": "X",
           "text": "12"})",
         "needs \"charMap\"", true},
        {"a first character too long", R"({"type": "AtlasLabel", "name": "X",
           "firstChar": "01"})",
         "one-character string", true},
    };
    for (const BadWidget& c : cases) {
        LogCapture capture;
        // A good button follows each bad child. Finding "After" shows that the reader went on with
        // the next child and did not stop at the bad one.
        RefPtr<Widget> root = LayoutReader::widgetFromText(
            withChildren(std::string(c.child) + R"(, {"type": "Button", "name": "After"})"),
            "bad.ExportJson");
        ASSERT_NE(root, nullptr) << c.what;
        EXPECT_TRUE(capture.contains(c.logged)) << c.what;
        EXPECT_EQ(root->findWidgetByName("X") != nullptr, c.childBuilt) << c.what;
        // "Inner" sits inside the widget of unknown type and must vanish with it, not move up to
        // the root. The other cases have no such name, so the check holds there by itself.
        EXPECT_EQ(root->findWidgetByName("Inner"), nullptr) << c.what;
        EXPECT_NE(root->findWidgetByName("After"), nullptr) << c.what << ": the rest still loads";
        // Here the PageView "X" is built, but its child is a Button where a Panel is needed, so
        // that child is left out.
        EXPECT_EQ(root->findWidgetByName("NotAPage"), nullptr) << c.what;
    }
}

// Three fields have the wrong type and one is good. The three must leave the button's defaults in
// place: position (0, 0), visible and touchable.
TEST_F(LayoutReaderTest, AFieldWithTheWrongTypeKeepsItsDefault) {
    LogCapture capture;
    RefPtr<Widget> root = LayoutReader::widgetFromText(
        withChildren(R"({"type": "Button", "name": "X", "position": "10,20", "visible": "no",
                         "touchEnabled": 1, "anchor": [0, 0]})"),
        "defaults.ExportJson");
    ASSERT_NE(root, nullptr);
    Widget* x = root->findWidgetByName("X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->getPosition(), (Vec2{0, 0}));
    EXPECT_TRUE(x->isVisible());
    // True is also the default, so this alone does not show that the number 1 was refused. The
    // count of log lines at the end does.
    EXPECT_TRUE(x->isTouchEnabled());
    EXPECT_EQ(x->getAnchorPoint(), (Vec2{0, 0})) << "the good field next to them still counts";
    // One line for each of position, visible and touchEnabled, and none for the anchor.
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(LayoutReaderTest, NestingDeeperThanTheLimitIsCutWithALogLine) {
    std::string text = R"({"kind": "layout", "version": 1, "root": )";
    // Ten levels more than the limit: the panels are named L0, the root, up to L(kMaxDepth + 9).
    const int levels = LayoutReader::kMaxDepth + 10;
    for (int i = 0; i < levels; ++i) {
        text += R"({"type": "Panel", "name": "L)" + std::to_string(i) + R"(", "children": [)";
    }
    // Each "]}" closes one panel's child list and the panel itself. The brace after the loop
    // closes the document, so the text is valid JSON and just its depth is at fault.
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    text += "}";
    LogCapture capture;
    RefPtr<Widget> root = LayoutReader::widgetFromText(text, "deep.ExportJson");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(capture.contains("nested deeper"));
    // Appended to a named string: GCC 12 misreads `"L" + std::to_string(n)` as an overlapping copy.
    const auto panelName = [](int level) {
        std::string name = "L";
        name += std::to_string(level);
        return name;
    };
    // The root counts as depth 0, so the panel at depth kMaxDepth is the last one kept and the one
    // below it is cut off. These two lines pin down that boundary.
    EXPECT_NE(root->findWidgetByName(panelName(LayoutReader::kMaxDepth)), nullptr);
    EXPECT_EQ(root->findWidgetByName(panelName(LayoutReader::kMaxDepth + 1)), nullptr);
}

TEST_F(LayoutReaderTest, AFileIsReadOnceUntilThePurge) {
    ASSERT_NE(LayoutReader::getInstance().widgetFromFile("ui/small.ExportJson"), nullptr);
    EXPECT_EQ(LayoutReader::getInstance().getCachedFileCount(), 1u);
    // With no search paths the file can no longer be found, so the next load succeeds only if the
    // reader kept the text from the first one.
    FileUtils::getInstance().setSearchPaths({});
    EXPECT_NE(LayoutReader::getInstance().widgetFromFile("ui/small.ExportJson"), nullptr)
        << "the kept text builds a fresh tree";
    // Purging drops the kept text. The reader has to look for the file again, cannot find it, and
    // gives a log line and no root.
    LayoutReader::getInstance().purge();
    LogCapture capture;
    EXPECT_EQ(LayoutReader::getInstance().widgetFromFile("ui/small.ExportJson"), nullptr);
    EXPECT_FALSE(capture.lines().empty());
}

} // namespace
