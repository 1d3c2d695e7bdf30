/*
 * Sends touches to menus and checks three things: which item shows as selected, how often the
 * items' callbacks ran, and what reached the layer under the menu. Items are placed relative to
 * the menu's origin in the middle of the screen, while touches and itemAt take world points, so
 * most expected numbers are a sum of the two. The fixture adds the layer first and a test then
 * adds its own menu. A test that puts several menus through the same scene has to remove each one
 * before the next.
 */
#include "engine/scene/Menu.h"

#include "engine/render/NullRenderer.h"
#include "engine/scene/Texture.h"
#include "tests/engine/input/InputFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

using Journal = std::vector<std::string>;

// A w x h picture of its own texture.
Sprite* picture(int w, int h) {
    // Four bytes a pixel, so a 100 x 50 picture takes 20000 bytes. Widening w first makes the
    // whole product a size_t rather than an int.
    Texture* texture = Texture::createWithPixels(
        w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200));
    return Sprite::createWithTexture(texture);
}

// A menu in a running scene, over a layer that takes every touch the menu leaves ("below",
// all at once), so the journal shows which touches the menu claimed.
class MenuTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        touchLayer("below", TouchMode::AllAtOnce);
    }

    // The director outlives the fixture, so it has to let go of the renderer, a member here,
    // before that member is destroyed.
    void TearDown() override {
        Director::getInstance().setRenderer(nullptr);
        InputFixture::TearDown();
    }

    // A 100 x 50 button with its three pictures that counts its activations.
    MenuItemSprite* button(int& calls) {
        // The callback refers to the caller's counter, which must therefore live as long as the
        // item can be activated. The three pictures are separate sprites because the shown one is
        // later told from the selected one by its pointer.
        return MenuItemSprite::create(picture(100, 50), picture(100, 50), picture(100, 50),
                                      [&calls](Node*) { ++calls; });
    }

    // Which of the items are selected, by name ("A", "B", "AB" or "").
    static std::string selectedOf(const MenuItemSprite& a, const MenuItemSprite& b) {
        return std::string(a.isSelected() ? "A" : "") + (b.isSelected() ? "B" : "");
    }

    NullRenderer renderer;
};

// The item under the first touch decides the whole gesture: leaving it drops the selection, coming
// back restores it, and sliding on to another item selects nothing. Each case plays its touches on
// a new menu.
TEST_F(MenuTest, ATouchWorksTheItemItBeganOn) {
    // The menu's origin is the screen centre (640, 360): A covers (590, 335)-(690, 385),
    // B covers (890, 335)-(990, 385).
    const Vec2 onA{640, 360}, nearAEdge{689, 384}, aboveA{640, 386}, rightOfA{691, 360};
    // The probes sit one pixel either side of A's border: (689, 384) is just inside the corner
    // (690, 385), (640, 386) just above and (691, 360) just to the right. B's centre is 640 + 300
    // = 940.
    const Vec2 onB{940, 360}, nowhere{100, 100};
    enum class Phase { Began, Moved, Ended, Cancelled };
    // One touch event and the selection it must leave behind. The id names the finger; the
    // two-finger case is the one that spells it out.
    struct Step {
        Phase phase;
        Vec2 at;
        const char* selectedAfter;
        int id = 1;
    };
    struct Case {
        const char* label;
        // Runs before the first step (set-up) and, when given, before the last one.
        std::function<void(Menu&, MenuItemSprite&, MenuItemSprite&)> setUp;
        // Changes something while a finger is down, after the checks of the step before. An empty
        // function means no change.
        std::function<void(Menu&, MenuItemSprite&, MenuItemSprite&)> beforeLast;
        std::vector<Step> steps;
        int callsA;
        int callsB;
        Journal below;
    };
    using M = Menu&;
    using I = MenuItemSprite&;
    // setUp is called without asking whether it is empty, and calling an empty std::function
    // throws, so a case with no set-up passes this instead of {}.
    const auto nothing = [](M, I, I) {};
    // A touch refused at its start belongs to the layer until it ends, even if it moves on to A
    // later.
    const Journal leftBelow{"below touchesBegan 1", "below touchesMoved 1", "below touchesEnded 1"};
    // Turning something off before the touch makes the menu refuse it, so the layer gets all three
    // events. Turning it off during the touch keeps the claim but drops the activation: both
    // counts stay 0 and the layer still gets nothing.
    const Case cases[] = {
        {"a tap", nothing, {}, {{Phase::Began, onA, "A"}, {Phase::Ended, onA, ""}}, 1, 0, {}},
        {"a tap ending near the edge",
         nothing,
         {},
         {{Phase::Began, onA, "A"}, {Phase::Moved, nearAEdge, "A"}, {Phase::Ended, nearAEdge, ""}},
         1,
         0,
         {}},
        {"moved off to the right and ended there",
         nothing,
         {},
         {{Phase::Began, onA, "A"}, {Phase::Moved, rightOfA, ""}, {Phase::Ended, rightOfA, ""}},
         0,
         0,
         {}},
        {"moved off above, back, ended on it",
         nothing,
         {},
         {{Phase::Began, onA, "A"},
          {Phase::Moved, aboveA, ""},
          {Phase::Moved, onA, "A"},
          {Phase::Ended, onA, ""}},
         1,
         0,
         {}},
        {"slid onto another item",
         nothing,
         {},
         {{Phase::Began, onA, "A"}, {Phase::Moved, onB, ""}, {Phase::Ended, onB, ""}},
         0,
         0,
         {}},
        {"cancelled",
         nothing,
         {},
         {{Phase::Began, onA, "A"}, {Phase::Cancelled, onA, ""}},
         0,
         0,
         {}},
        {"two taps",
         nothing,
         {},
         {{Phase::Began, onA, "A"},
          {Phase::Ended, onA, ""},
          {Phase::Began, onA, "A"},
          {Phase::Ended, onA, ""}},
         2,
         0,
         {}},
        {"began on no item",
         nothing,
         {},
         {{Phase::Began, nowhere, ""}, {Phase::Moved, onA, ""}, {Phase::Ended, onA, ""}},
         0,
         0,
         leftBelow},
        {"began on a disabled item",
         [](M, I a, I) { a.setEnabled(false); },
         {},
         {{Phase::Began, onA, ""}, {Phase::Moved, onA, ""}, {Phase::Ended, onA, ""}},
         0,
         0,
         leftBelow},
        {"began on a hidden item",
         [](M, I a, I) { a.setVisible(false); },
         {},
         {{Phase::Began, onA, ""}, {Phase::Moved, onA, ""}, {Phase::Ended, onA, ""}},
         0,
         0,
         leftBelow},
        {"the menu is hidden",
         [](M menu, I, I) { menu.setVisible(false); },
         {},
         {{Phase::Began, onA, ""}, {Phase::Moved, onA, ""}, {Phase::Ended, onA, ""}},
         0,
         0,
         leftBelow},
        {"the menu is disabled",
         [](M menu, I, I) { menu.setEnabled(false); },
         {},
         {{Phase::Began, onA, ""}, {Phase::Moved, onA, ""}, {Phase::Ended, onA, ""}},
         0,
         0,
         leftBelow},
        {"the item is disabled while held",
         nothing,
         [](M, I a, I) { a.setEnabled(false); },
         {{Phase::Began, onA, "A"}, {Phase::Ended, onA, ""}},
         0,
         0,
         {}},
        {"the menu is disabled while held",
         nothing,
         [](M menu, I, I) { menu.setEnabled(false); },
         {{Phase::Began, onA, "A"}, {Phase::Moved, onA, "A"}, {Phase::Ended, onA, ""}},
         0,
         0,
         {}},
        {"a second finger on another item is held and ignored",
         nothing,
         {},
         {{Phase::Began, onA, "A", 1},
          {Phase::Began, onB, "A", 2},
          {Phase::Ended, onB, "A", 2},
          {Phase::Ended, onA, "", 1}},
         1,
         0,
         {}},
        {"overlapping items: the one drawn last takes it",
         [](M, I a, I b) { b.setPosition(a.getPosition()); },
         {},
         {{Phase::Began, onA, "B"}, {Phase::Ended, onA, ""}},
         0,
         1,
         {}},
        {"overlapping items: the higher z-order takes it",
         [](M menu, I a, I b) {
             // B was listed later and would win, as in the case before. Z-order 1 lifts A above
             // it, so the touch at (640, 360) selects A.
             b.setPosition(a.getPosition());
             menu.reorderChild(&a, 1);
         },
         {},
         {{Phase::Began, onA, "A"}, {Phase::Ended, onA, ""}},
         1,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int callsA = 0, callsB = 0;
        MenuItemSprite* a = button(callsA);
        MenuItemSprite* b = button(callsB);
        b->setPosition(300, 0);
        Menu* menu = Menu::create({a, b});
        scene->addChild(menu);
        // The menu is already in the running scene, so hiding or disabling it here is a change to
        // a live menu.
        c.setUp(*menu, *a, *b);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i);
            // In "the menu is disabled while held" this is i = 2 of three steps: the move has been
            // checked with A selected, and just the end meets the disabled menu.
            if (i + 1 == c.steps.size() && c.beforeLast) {
                c.beforeLast(*menu, *a, *b);
            }
            switch (step.phase) {
            case Phase::Began:
                touches().touchBegan(step.id, step.at);
                break;
            case Phase::Moved:
                touches().touchMoved(step.id, step.at);
                break;
            case Phase::Ended:
                touches().touchEnded(step.id, step.at);
                break;
            case Phase::Cancelled:
                touches().touchCancelled(step.id, step.at);
                break;
            }
            // Checked after each event, since a selection that came or went at the wrong step
            // could still give the right counts.
            EXPECT_EQ(selectedOf(*a, *b), step.selectedAfter);
            // A held item shows its selected picture, an item let go does not.
            EXPECT_EQ(a->getShownImage() == a->getSelectedImage(), a->isSelected());
        }
        EXPECT_EQ(callsA, c.callsA);
        EXPECT_EQ(callsB, c.callsB);
        // Taking the journal also empties it, so the next case starts from nothing.
        EXPECT_EQ(takeJournal(), c.below);
        // Left in the scene, this menu could go on claiming touches meant for the next case.
        menu->removeFromParent();
    }
}

// For 1280 x 720 and a 120 x 60 item the position is (640 - 60 - 100, 30 - 360) = (480, -330).
// Added to the origin (640, 360) it centres the item at (1120, 30), so the item covers (1060,
// 0)-(1180, 60).
TEST_F(MenuTest, CoversTheScreenWithItsOriginAtTheCentreForTheHudsCornerButton) {
    // The battle HUD's corner button: an item at (W / 2 - w / 2 - 100, h / 2 - H / 2) stands
    // 100 px left of the right edge, on the bottom edge.
    struct Case {
        Size design;
        Size item;
    };
    const Case cases[] = {{{1280, 720}, {120, 60}}, {{800, 600}, {64, 64}}};
    renderer.setRecording(true);
    Director::getInstance().setRenderer(&renderer);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "design " << c.design.width << " x " << c.design.height);
        // Set before the menu is created, because the menu takes its size and position from the
        // design size.
        Director::getInstance().setDesignResolutionSize(c.design.width, c.design.height,
                                                        ResolutionPolicy::ExactFit);
        const float W = c.design.width, H = c.design.height;
        const float w = c.item.width, h = c.item.height;
        int calls = 0;
        MenuItemSprite* item =
            MenuItemSprite::create(picture(static_cast<int>(w), static_cast<int>(h)), nullptr,
                                   nullptr, [&calls](Node*) { ++calls; });
        item->setPosition(W / 2 - w / 2 - 100, h / 2 - H / 2);
        Menu* menu = Menu::createWithItem(item);
        EXPECT_EQ(menu->getContentSize(), c.design);
        // With anchor (0, 0) the menu's own zero point stands exactly at its position, so an item
        // at (0, 0) is centred on the screen.
        EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(menu->getPosition(), Vec2(W / 2, H / 2));
        EXPECT_EQ(menu->getTouchMode(), TouchMode::OneByOne);
        EXPECT_TRUE(menu->isTouchEnabled());
        EXPECT_TRUE(menu->isEnabled());
        scene->addChild(menu);
        EXPECT_TRUE(touches().isRegistered(menu));

        EXPECT_EQ(item->convertToWorldSpace({0, 0}), Vec2(W - 100 - w, 0));
        EXPECT_EQ(item->convertToWorldSpace({w, h}), Vec2(W - 100, h));
        endFrame();
        const auto& drawn = renderer.getLastFrameDrawCalls();
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_EQ(drawn[0].vertices.size(), 4u);
        // Vertex 0 is the lower-left corner and vertex 3 the upper-right one: the picture must
        // fill the same rectangle that the hit test uses.
        EXPECT_EQ(drawn[0].vertices[0].position, Vec2(W - 100 - w, 0));
        EXPECT_EQ(drawn[0].vertices[3].position, Vec2(W - 100, h));

        // Just inside its right edge it is hit, just outside it is not.
        EXPECT_EQ(menu->itemAt({W - 101, 1}), item);
        EXPECT_EQ(menu->itemAt({W - 99, 1}), nullptr);
        EXPECT_EQ(menu->itemAt({W - 101, h + 1}), nullptr);
        // The first tap is claimed and leaves no trace below. The second, two pixels further
        // right, misses, so the count stays 1 and the journal holds that tap alone.
        touches().touchBegan(1, {W - 101, 1});
        touches().touchEnded(1, {W - 101, 1});
        EXPECT_EQ(calls, 1);
        touches().touchBegan(1, {W - 99, 1});
        touches().touchEnded(1, {W - 99, 1});
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(takeJournal(), (Journal{"below touchesBegan 1", "below touchesEnded 1"}));
        menu->removeFromParent();
    }
}

// The world point has to be turned back into the item's space before it is compared with 100 x 50.
// Turned by 45 degrees, the half sizes 50 and 25 reach (50 + 25) * 0.707 = 53 px each way, so all
// the points below lie inside the upright box and a test against that box would hit every one.
TEST_F(MenuTest, ItemsAreHitInTheirOwnSpace) {
    // A turned item is hit where it is drawn, not over the upright box around it.
    int calls = 0;
    MenuItemSprite* item = button(calls);
    item->setRotation(45); // the 100 x 50 box turned about the screen centre
    Menu* menu = Menu::createWithItem(item);
    scene->addChild(menu);
    struct Case {
        Vec2 at;
        bool hit;
    };
    // The long side runs down to the right. A point is hit up to 50 px along it and 25 px across
    // it from the centre.
    const Case cases[] = {
        {{640, 360}, true},
        {{670, 330}, true},  // 42 px along the turned long side, on its middle line
        {{608, 392}, true},  // the same the other way
        {{690, 410}, false}, // inside the upright box around it, 71 px off the middle line
        {{590, 310}, false},
        {{680, 320}, false}, // 57 px along the long side, past its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        EXPECT_EQ(menu->itemAt(c.at), c.hit ? item : nullptr);
    }
}

// The callback takes the menu out of the scene while the touch that set it off is still being
// handled, so the menu has to stay alive until that handling is done.
TEST_F(MenuTest, TheCallbackMayRemoveTheMenu) {
    int calls = 0;
    MenuItemSprite* item =
        MenuItemSprite::create(picture(100, 50), nullptr, nullptr, [&calls](Node* sender) {
            ++calls;
            // The item's parent is the menu, so this takes the whole menu off the scene, not the
            // item off the menu.
            sender->getParent()->removeFromParent();
        });
    Menu* menu = Menu::createWithItem(item);
    scene->addChild(menu);
    endFrame(); // only the scene holds the menu now: removing it frees it after the handler

    touches().touchBegan(1, {640, 360});
    touches().touchEnded(1, {640, 360});
    // The menu and item pointers are dead from here on, so the checks go through the counter, the
    // scene and the journal.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the layer below is left";

    touches().touchBegan(2, {640, 360});
    touches().touchEnded(2, {640, 360});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(takeJournal(), (Journal{"below touchesBegan 2", "below touchesEnded 2"}));
}

// Removal has to undo the hold at once, because the end of the touch no longer reaches the menu.
TEST_F(MenuTest, LeavingTheStageWhileHeldLetsGoOfTheItem) {
    int calls = 0;
    MenuItemSprite* item = button(calls);
    // This reference keeps the menu, and through it the item, alive after the removal, so both can
    // be inspected and the menu added again.
    RefPtr<Menu> menu = Menu::createWithItem(item);
    scene->addChild(menu);

    touches().touchBegan(1, {640, 360});
    EXPECT_TRUE(item->isSelected());
    menu->removeFromParent();
    EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(touches().isRegistered(menu));
    // The finger lifts after the menu has left: nothing is activated, and the layer does not get
    // the tail of a touch it never saw begin, as the empty journal at the end confirms.
    touches().touchEnded(1, {640, 360});
    EXPECT_EQ(calls, 0);

    // Back on stage it works as before.
    scene->addChild(menu);
    // The same id is used again, so anything left over from the first touch would show here.
    touches().touchBegan(1, {640, 360});
    touches().touchEnded(1, {640, 360});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(takeJournal().empty());
}

} // namespace
