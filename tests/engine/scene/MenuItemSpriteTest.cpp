/*
 * Checks that MenuItemSprite shows the picture of its state (normal, selected or disabled), falls
 * back to the normal one where the fitting picture is missing, and calls its callback on activate
 * while enabled. The pictures are children of the item and are switched by visibility. Each one
 * made here has its own texture, so the texture id in a recorded draw call tells which was drawn.
 * The last tests cover a callback that removes its own item, and pictures that are missing, shared
 * or already placed elsewhere.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

class MenuItemSpriteTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance().reset(); }

    // A w x h picture of its own texture, so a draw call tells which picture was drawn.
    static Sprite* picture(int w, int h) {
        Texture* texture = Texture::createWithPixels(
            w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200));
        return Sprite::createWithTexture(texture);
    }

    // Returns a copy of the list, which may be empty: an item without pictures draws nothing, and
    // that is tested too.
    std::vector<NullRenderer::DrawCall> drawOnce(Node& root) {
        renderer.setRecording(true);
        renderer.beginFrame(Color4B{0, 0, 0, 255});
        root.visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        renderer.endFrame();
        return renderer.getLastFrameDrawCalls();
    }

    NullRenderer renderer;
};

TEST_F(MenuItemSpriteTest, ShowsThePictureOfItsStateAndOnlyThatOne) {
    enum class Shown { Normal, Selected, Disabled };
    // select says whether the test calls select(), selected what isSelected() must answer
    // afterwards. They differ for a disabled item, which cannot be held.
    struct Case {
        const char* label;
        bool withSelected;
        bool withDisabled;
        bool enabled;
        bool select;
        Shown shown;
        bool selected;
    };
    // State and picture are separate: without a selected picture a held item shows the normal one
    // and still reports itself selected.
    const Case cases[] = {
        {"idle", true, true, true, false, Shown::Normal, false},
        {"held", true, true, true, true, Shown::Selected, true},
        {"disabled", true, true, false, false, Shown::Disabled, false},
        {"disabled cannot be held", true, true, false, true, Shown::Disabled, false},
        {"held, no selected picture", false, true, true, true, Shown::Normal, true},
        {"disabled, no disabled picture", true, false, false, false, Shown::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Sprite* normal = picture(100, 50);
        Sprite* selected = c.withSelected ? picture(100, 50) : nullptr;
        Sprite* disabled = c.withDisabled ? picture(100, 50) : nullptr;
        RefPtr<MenuItemSprite> item = MenuItemSprite::create(normal, selected, disabled, {});
        ASSERT_TRUE(item);
        // Enabled is set first, so that select() meets an item that is already disabled. The next
        // test covers the other order.
        item->setEnabled(c.enabled);
        if (c.select) {
            item->select();
        }
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(item->isSelected(), c.selected);

        Sprite* expected = c.shown == Shown::Selected   ? selected
                           : c.shown == Shown::Disabled ? disabled
                                                        : normal;
        EXPECT_EQ(item->getShownImage(), expected);
        // Of the pictures given, just the expected one may be visible; null stands for one the
        // case leaves out.
        for (Sprite* s : {normal, selected, disabled}) {
            if (s) {
                EXPECT_EQ(s->isVisible(), s == expected);
            }
        }
        auto calls = drawOnce(*item);
        ASSERT_EQ(calls.size(), 1u) << "one picture drawn";
        // The id is asked of the same renderer that drew the frame, so that the two can be
        // compared.
        EXPECT_EQ(calls[0].texture, expected->getTexture()->getTextureId(renderer));
    }
}

TEST_F(MenuItemSpriteTest, LeavingAStateShowsThePreviousPictureAgain) {
    Sprite* normal = picture(100, 50);
    Sprite* selected = picture(100, 50);
    Sprite* disabled = picture(100, 50);
    RefPtr<MenuItemSprite> item = MenuItemSprite::create(normal, selected, disabled, {});
    item->select();
    EXPECT_EQ(item->getShownImage(), selected);
    item->unselect();
    EXPECT_EQ(item->getShownImage(), normal);

    // Disabling a held item lets go of it; enabling it again shows it idle, not held.
    item->select();
    item->setEnabled(false);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->getShownImage(), disabled);
    item->setEnabled(true);
    EXPECT_EQ(item->getShownImage(), normal);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    EXPECT_FALSE(disabled->isVisible());
}

TEST_F(MenuItemSpriteTest, TakesTheNormalPicturesSizeAndStandsOnItsCentre) {
    Sprite* normal = picture(100, 50);
    Sprite* selected = picture(110, 60); // a pressed picture may be larger
    RefPtr<MenuItemSprite> item = MenuItemSprite::create(normal, selected, nullptr, {});
    EXPECT_EQ(item->getContentSize(), Size(100, 50));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(normal->getParent(), item.get());
    EXPECT_EQ(selected->getParent(), item.get());

    item->setPosition(300, 200);
    auto calls = drawOnce(*item);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].vertices.size(), 4u);
    // The anchor (0.5, 0.5) puts the lower left corner of 100 x 50 at 300 - 50 = 250 and 200 - 25
    // = 175.
    EXPECT_EQ(calls[0].vertices[0].position, Vec2(250, 175));
    EXPECT_EQ(calls[0].vertices[3].position, Vec2(350, 225));

    // Both pictures start at the item's lower-left corner.
    item->select();
    calls = drawOnce(*item);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].vertices[0].position, Vec2(250, 175));
    // 250 + 110 = 360 and 175 + 60 = 235: the larger picture sticks out to the right and above,
    // because the item keeps the normal picture's size and does not move.
    EXPECT_EQ(calls[0].vertices[3].position, Vec2(360, 235));
}

TEST_F(MenuItemSpriteTest, ActivateCallsTheCallbackWithTheItemOnlyWhileEnabled) {
    struct Case {
        bool enabled;
        int calls;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled);
        int calls = 0;
        Node* sender = nullptr;
        RefPtr<MenuItemSprite> item =
            MenuItemSprite::create(picture(10, 10), nullptr, picture(10, 10), [&](Node* from) {
                ++calls;
                sender = from;
            });
        item->setEnabled(c.enabled);
        item->activate();
        EXPECT_EQ(calls, c.calls);
        // sender is set by the callback alone, so it is compared just where a call is expected.
        if (c.calls > 0) {
            EXPECT_EQ(sender, item.get());
        }
    }
}

TEST_F(MenuItemSpriteTest, TheCallbackMayRemoveTheItemItIsCalledFor) {
    RefPtr<Node> parent = Node::create();
    int calls = 0;
    MenuItemSprite* item =
        MenuItemSprite::create(picture(10, 10), nullptr, nullptr, [&](Node* sender) {
            // This gives up the parent's reference while the callback is still running, so the
            // lines after it depend on the reference that activate() holds.
            sender->removeFromParent();
            // Still alive here: the item holds itself through the call.
            EXPECT_EQ(sender->getParent(), nullptr);
            EXPECT_TRUE(sender->isVisible());
            ++calls;
        });
    parent->addChild(item);
    // Without this the pool's reference would keep the item alive too, and the test would pass
    // even if activate() held nothing.
    AutoreleasePool::getInstance().clear(); // only the parent holds the item now
    item->activate();
    // The item may be destroyed by now, so the checks use calls and parent instead of the pointer.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(MenuItemSpriteTest, MissingOrSharedPicturesStillGiveAWorkingItem) {
    {
        // The block ends this capture before the next one begins, so the two sets of log lines
        // stay apart.
        LogCapture log;
        RefPtr<MenuItemSprite> item = MenuItemSprite::create(nullptr, nullptr, nullptr, {});
        ASSERT_TRUE(item);
        EXPECT_TRUE(log.contains("MenuItemSprite"));
        EXPECT_EQ(item->getContentSize(), Size(0, 0));
        EXPECT_EQ(item->getShownImage(), nullptr);
        // With no picture at all, selecting must still work and leave nothing to draw.
        item->select();
        EXPECT_TRUE(drawOnce(*item).empty());
    }
    // One picture for the normal and the disabled state is one child, shown in both.
    Sprite* both = picture(20, 20);
    Sprite* held = picture(20, 20);
    RefPtr<MenuItemSprite> item = MenuItemSprite::create(both, held, both, {});
    EXPECT_EQ(item->getChildrenCount(), 2u);
    item->setEnabled(false);
    // The normal and the disabled picture are the same sprite here, so hiding the one must not
    // undo showing the other.
    EXPECT_TRUE(both->isVisible());
    EXPECT_FALSE(held->isVisible());
    EXPECT_EQ(drawOnce(*item).size(), 1u);

    // A picture that already stands elsewhere is left there, with a log line.
    RefPtr<Node> elsewhere = Node::create();
    Sprite* taken = picture(20, 20);
    elsewhere->addChild(taken);
    LogCapture log;
    RefPtr<MenuItemSprite> other = MenuItemSprite::create(picture(20, 20), taken, nullptr, {});
    EXPECT_TRUE(log.contains("another node"));
    EXPECT_EQ(taken->getParent(), elsewhere.get());
    // The refused picture counts as not given, so the item has no selected picture.
    EXPECT_EQ(other->getSelectedImage(), nullptr);
    other->select();
    // Selecting falls back to the item's own normal picture and must not hide a sprite that
    // belongs to another node.
    EXPECT_TRUE(taken->isVisible());
}

} // namespace
