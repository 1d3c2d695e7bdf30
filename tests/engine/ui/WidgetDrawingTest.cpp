// What the picture widgets draw: which picture, where, and how much of it.

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace engine;
using namespace engine::ui;

namespace {

// The box spans all matching vertices of the frame, and the colour is that of the last one read.
// Both mean something only when found is true.
struct Drawn {
    bool found = false;
    Rect box;
    float uMin = 0, uMax = 0;
    Color4B color;
};

class WidgetDrawingTest : public ui_fixture::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        layer = stage();
    }

    // The picture must already be in the texture cache, because the result of the lookup is used
    // directly.
    TextureId idOf(const std::string& picture) {
        return TextureCache::getInstance().getTextureForKey(picture)->getTextureId(renderer);
    }

    // Everything the last frame drew with that picture.
    Drawn drawnWith(const std::string& picture) {
        // Reads the last finished frame, so a test must step after a change before it asks.
        const TextureId id = idOf(picture);
        Drawn d;
        // The minimums start at the largest float and the maximums at its negative, so the first
        // vertex replaces all four.
        float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
        // Starts at the top of the texture range; left at the default 0, the minimum could not
        // rise to 0.75 for a bar that shows its right end.
        d.uMin = 1;
        for (const NullRenderer::DrawCall& call : renderer.getLastFrameDrawCalls()) {
            if (call.texture != id) {
                continue;
            }
            for (const Vertex& v : call.vertices) {
                d.found = true;
                minX = std::min(minX, v.position.x);
                maxX = std::max(maxX, v.position.x);
                minY = std::min(minY, v.position.y);
                maxY = std::max(maxY, v.position.y);
                d.uMin = std::min(d.uMin, v.texCoord.x);
                d.uMax = std::max(d.uMax, v.texCoord.x);
                d.color = v.color;
            }
        }
        // With no vertex the limits still hold their starting values, so the box is left as it
        // was.
        if (d.found) {
            d.box = {minX, minY, maxX - minX, maxY - minY};
        }
        return d;
    }

    WidgetLayer* layer = nullptr;
};

TEST_F(WidgetDrawingTest, AButtonShowsThePictureOfItsState) {
    picture("normal.png", 200, 80);
    picture("pressed.png", 200, 80);
    picture("disabled.png", 200, 80);
    Button* button = Button::create("normal.png", "pressed.png", "disabled.png");
    button->setPosition(640, 360);
    layer->addWidget(button);
    // With no size given, the button takes that of its normal picture.
    EXPECT_EQ(button->getContentSize(), (Size{200, 80}));

    step();
    EXPECT_TRUE(drawnWith("normal.png").found);
    EXPECT_FALSE(drawnWith("pressed.png").found);
    press({640, 360});
    step();
    EXPECT_TRUE(drawnWith("pressed.png").found);
    EXPECT_FALSE(drawnWith("normal.png").found);
    // Ends the touch first, so the disabled state is tested on a button nobody holds.
    lift({640, 360});
    button->setEnabled(false);
    step();
    EXPECT_TRUE(drawnWith("disabled.png").found);
    EXPECT_FALSE(drawnWith("normal.png").found);
}

// The one picture has to serve both states, so the difference must show in the vertex colour: red
// drops while alpha stays the same.
TEST_F(WidgetDrawingTest, WithoutAPressedPictureAHeldButtonIsDrawnDarker) {
    picture("normal.png", 200, 80);
    Button* button = Button::create("normal.png");
    button->setPosition(640, 360);
    layer->addWidget(button);
    step();
    const Color4B up = drawnWith("normal.png").color;
    press({640, 360});
    step();
    const Color4B down = drawnWith("normal.png").color;
    EXPECT_LT(down.r, up.r);
    EXPECT_EQ(down.a, up.a);
}

TEST_F(WidgetDrawingTest, AGivenSizeStretchesTheButtonAndItsTitleStaysCentred) {
    picture("normal.png", 100, 40);
    Button* button = Button::create("normal.png");
    button->setTitleText("Play");
    // Overrides the 100 x 40 the picture would give.
    button->setContentSize({300, 80});
    button->setPosition(640, 360);
    layer->addWidget(button);
    step();
    const Drawn face = drawnWith("normal.png");
    EXPECT_FLOAT_EQ(face.box.size.width, 300);
    EXPECT_FLOAT_EQ(face.box.size.height, 80);

    // The title is the one other textured quad; its centre is the button's centre.
    bool sawTitle = false;
    for (const NullRenderer::DrawCall& call : renderer.getLastFrameDrawCalls()) {
        // Skips untextured fills and the button's own face, which leaves the title.
        if (call.texture == 0 || call.texture == idOf("normal.png")) {
            continue;
        }
        sawTitle = true;
        // Stops the test before size() - 4 below could wrap around on a shorter call.
        ASSERT_GE(call.vertices.size(), 4u);
        // The last quad drawn is the face of the text (its shadow comes first).
        const Vertex* quad = &call.vertices[call.vertices.size() - 4];
        // Vertices 0 and 3 are opposite corners of the quad, so their midpoint is its centre.
        const float cx = (quad[0].position.x + quad[3].position.x) * 0.5f;
        const float cy = (quad[0].position.y + quad[3].position.y) * 0.5f;
        EXPECT_NEAR(cx, 640, 0.5f);
        EXPECT_NEAR(cy, 360, 0.5f);
    }
    EXPECT_TRUE(sawTitle);
}

// The bar is cut, not squeezed: 25 percent of 400 is 100 units, and the texture range shrinks with
// it. From the left that is x 440..540 with u 0..0.25, from the right x 740..840 with u 0.75..1.
struct BarCase {
    LoadingBarDirection direction;
    int percent;
    float left, right; // screen x of the drawn part
    float uLeft, uRight;
};

TEST_F(WidgetDrawingTest, ALoadingBarShowsItsPercentFromItsSide) {
    picture("bar.png", 400, 20);
    // The bar covers x 440..840.
    const BarCase cases[] = {
        {LoadingBarDirection::Left, 25, 440, 540, 0.0f, 0.25f},
        {LoadingBarDirection::Right, 25, 740, 840, 0.75f, 1.0f},
        {LoadingBarDirection::Left, 100, 440, 840, 0.0f, 1.0f},
    };
    LoadingBar* bar = LoadingBar::create("bar.png");
    bar->setPosition(640, 360);
    layer->addWidget(bar);
    for (const BarCase& c : cases) {
        // Direction and percent are both set for each case, as the same bar is used throughout.
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        step();
        const Drawn d = drawnWith("bar.png");
        ASSERT_TRUE(d.found);
        EXPECT_FLOAT_EQ(d.box.getMinX(), c.left);
        EXPECT_FLOAT_EQ(d.box.getMaxX(), c.right);
        EXPECT_FLOAT_EQ(d.uMin, c.uLeft);
        EXPECT_FLOAT_EQ(d.uMax, c.uRight);
    }
    // At zero no vertex with the bar's picture may be left, not even a quad of no width.
    bar->setPercent(0);
    step();
    EXPECT_FALSE(drawnWith("bar.png").found);
}

// A bad value is dropped and the old one kept, where the slider would clamp it: 101 leaves 40 and
// does not become 100.
TEST_F(WidgetDrawingTest, ALoadingBarRefusesAPercentOutsideTheRange) {
    LoadingBar* bar = LoadingBar::create();
    bar->setPercent(40);
    for (int bad : {-1, 101, 250}) {
        bar->setPercent(bad);
        EXPECT_EQ(bar->getPercent(), 40) << bad;
    }
}

TEST_F(WidgetDrawingTest, ACheckBoxTicksOnACompletedTapOnly) {
    picture("box.png", 40, 40);
    picture("tick.png", 40, 40);
    CheckBox* box = CheckBox::create("box.png", "tick.png");
    box->setName("box");
    box->setPosition(640, 360);
    layer->addWidget(box);
    std::vector<CheckBoxEventType> events;
    box->addEventListener([&](Ref*, CheckBoxEventType type) { events.push_back(type); });

    // The state changes with the tap itself; the step that follows is for the tick's picture.
    tap({640, 360});
    EXPECT_TRUE(box->isSelected());
    step();
    EXPECT_TRUE(drawnWith("tick.png").found);

    press({640, 360});
    // The box covers x 620..660, so at 900 the finger has left it and lifting there must not
    // toggle it.
    drag({900, 360});
    lift({900, 360}); // cancelled
    EXPECT_TRUE(box->isSelected());

    // Enter acts on the focused widget and toggles the box just as a tap does.
    layer->setFocusedWidget(box);
    layer->onEnterPressed();
    EXPECT_FALSE(box->isSelected());
    step();
    EXPECT_FALSE(drawnWith("tick.png").found);
    // Two entries for three attempts: the cancelled touch reports nothing.
    EXPECT_EQ(events, (std::vector<CheckBoxEventType>{CheckBoxEventType::Selected,
                                                      CheckBoxEventType::Unselected}));
}

TEST_F(WidgetDrawingTest, AnImageTakesTheSizeOfEachPictureItLoads) {
    picture("BossName1.png", 300, 60);
    frame("BossName2.png", 240, 50);
    ImageView* image = ImageView::create("BossName1.png");
    EXPECT_EQ(image->getContentSize(), (Size{300, 60}));
    // Plist makes the name a sprite frame's, looked up in the cache that frame() filled, and not a
    // texture's.
    image->loadTexture("BossName2.png", TextureResType::Plist);
    EXPECT_EQ(image->getContentSize(), (Size{240, 50}));

    // Must exist before the failing load, so that the message is captured.
    LogCapture capture;
    image->setName("Image_BossName");
    image->loadTexture("BossName9.png", TextureResType::Plist);
    EXPECT_TRUE(capture.contains("BossName9.png"));
    // A missing frame clears the size; keeping 240 x 50 would mean the old picture's size had
    // survived.
    EXPECT_EQ(image->getContentSize(), (Size{0, 0}));
}

TEST_F(WidgetDrawingTest, APanelFillsItsBackgroundWithItsColourAndOpacity) {
    Layout* panel = Layout::create();
    panel->setContentSize({1280, 720});
    panel->setBackgroundColor({0, 0, 0, 150});
    panel->setOpacity(128);
    layer->addWidget(panel);
    step();
    bool filled = false;
    for (const NullRenderer::DrawCall& call : renderer.getLastFrameDrawCalls()) {
        // Texture 0 marks a plain colour fill. Each such call in the frame is checked, so another
        // untextured widget on this stage would have to match these numbers too.
        if (call.texture == 0 && !call.vertices.empty()) {
            filled = true;
            // 150 x 128 / 255 is about 75.3, stored as the whole number 75.
            EXPECT_EQ(call.vertices.front().color.a, 75); // 150 x 128 / 255
            // Vertex 2 is the corner opposite the origin, where the panel starts as no position is
            // set.
            EXPECT_FLOAT_EQ(call.vertices[2].position.x, 1280);
            EXPECT_FLOAT_EQ(call.vertices[2].position.y, 720);
        }
    }
    // Without this the test would pass when nothing was filled, since the checks in the loop would
    // not run.
    EXPECT_TRUE(filled);
}

} // namespace
