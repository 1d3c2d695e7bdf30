/*
 * Drives a paged view both from code and through simulated touches, then checks which page is
 * current, where the pages lie and what the listeners heard. The page index changes as soon as a
 * scroll or swipe is accepted, while the pages themselves move as frames are stepped, so the tests
 * read the index first and settle before they check positions. A counter fed by the view's
 * listener and one journal per page button record what was reported.
 */
#include "engine/ui/PageView.h"

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using ui_fixture::TouchJournal;

namespace {

// A 400 x 300 view at (100, 100) with three pages, each with a button in its middle.
class PageViewTest : public ui_fixture::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        layer = stage();
        view = PageView::create();
        view->setContentSize({400, 300});
        view->setPosition(100, 100);
        // Counts calls whatever their event type, so a test can tell a reported turn from a silent
        // one.
        view->addEventListener([this](Ref*, PageViewEventType) { ++turns; });
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setContentSize({400, 300});
            Button* b = Button::create();
            b->setName("Button" + std::to_string(i));
            b->setContentSize({100, 60});
            // In the page's own coordinates: with the view at (100, 100), the button of the page
            // in view is at (100 + 200, 100 + 150) on the screen.
            b->setPosition(200, 150);
            // The listener keeps the journal's address, which is why the journals are members and
            // not locals of this loop.
            b->addTouchEventListener(journals[i].listener());
            page->addChild(b);
            view->addPage(page);
        }
        layer->addWidget(view);
    }

    // Sends two moves, the first halfway, and steps no frame in between: from (300, 350) to (100,
    // 350) the finger passes (200, 350).
    void swipe(Vec2 from, Vec2 to) {
        press(from);
        drag({(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f});
        drag(to);
        lift(to);
    }

    // 30 frames are half a second, longer than the 16 frames within which the slide test expects
    // the slide to be over.
    void settle() { step(30); }

    WidgetLayer* layer = nullptr;
    PageView* view = nullptr;
    int turns = 0;
    TouchJournal journals[3];
};

// The cases run in order on one view, so pageAfter of a refused scroll is the page the case before
// it reached: -1 and 3 both leave page 1.
struct ScrollCase {
    int to;
    bool accepted;
    int pageAfter;
};

TEST_F(PageViewTest, ScrollToPageRefusesPagesOutsideTheRange) {
    const ScrollCase cases[] = {
        {1, true, 1}, {-1, false, 1}, {3, false, 1}, {2, true, 2}, {0, true, 0}};
    for (const ScrollCase& c : cases) {
        EXPECT_EQ(view->scrollToPage(c.to), c.accepted) << "to " << c.to;
        EXPECT_EQ(view->getCurPageIndex(), c.pageAfter) << "to " << c.to;
        settle();
        EXPECT_FLOAT_EQ(view->getPage(c.pageAfter)->getPositionX(), 0.0f) << "to " << c.to;
    }
    EXPECT_EQ(turns, 0) << "only the player's swipes report a turned page";
}

// Page 1 starts one view width to the right, at x 400, and must be strictly between there and 0
// while the slide runs.
TEST_F(PageViewTest, ScrollToPageSlidesOverAShortTime) {
    ASSERT_TRUE(view->scrollToPage(1));
    EXPECT_TRUE(view->isSliding());
    step(6); // 0.1 s of the slide
    const float x = view->getPage(1)->getPositionX();
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 400.0f);
    // 16 frames in all, about 0.27 s, by which the slide must have ended.
    step(10);
    EXPECT_FALSE(view->isSliding());
    EXPECT_FLOAT_EQ(view->getPage(1)->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(view->getPage(0)->getPositionX(), -400.0f);
}

struct SwipeCase {
    const char* what;
    int startPage;
    float dx;
    int pageAfter;
    int turnsReported;
};

TEST_F(PageViewTest, ASwipeFarEnoughTurnsThePageAndReportsIt) {
    const SwipeCase cases[] = {
        {"to the left, far enough", 0, -200, 1, 1},
        {"to the right, far enough", 1, 200, 0, 1},
        {"too short", 0, -50, 0, 0},
        {"past the first page", 0, 200, 0, 0},
        {"past the last page", 2, -200, 2, 0},
    };
    for (const SwipeCase& c : cases) {
        view->jumpToPage(c.startPage);
        // Reset after the jump, so the count covers the swipe alone.
        turns = 0;
        // Starts on empty page space, away from the buttons.
        swipe({300, 350}, {300 + c.dx, 350});
        EXPECT_EQ(view->getCurPageIndex(), c.pageAfter) << c.what;
        EXPECT_EQ(turns, c.turnsReported) << c.what;
        // Lets the slide finish, so that the next case does not start with pages still moving.
        settle();
        EXPECT_FLOAT_EQ(view->getPage(c.pageAfter)->getPositionX(), 0.0f) << c.what;
    }
}

TEST_F(PageViewTest, ASwipeThatStartsOnAButtonCancelsTheButtonAndTurnsThePage) {
    // Button0 is at the view's centre, (300, 250) on the screen.
    swipe({300, 250}, {100, 250});
    // No Ended arrives, so a swipe that happens to begin on a button does not also click it.
    EXPECT_EQ(journals[0].events,
              (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Cancelled}));
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_EQ(turns, 1);

    // Page 1's button reaches (300, 250) when the slide is over; a tap before that could miss it.
    settle();
    tap({300, 250});
    EXPECT_EQ(journals[1].events,
              (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
}

TEST_F(PageViewTest, AnUntouchableViewDoesNotSwipeButItsPagesStillTakeTaps) {
    view->setTouchEnabled(false);
    swipe({300, 250}, {100, 250});
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_EQ(turns, 0);
    tap({300, 250});
    // The journal still holds whatever the swipe left in it, so just the newest event is checked.
    EXPECT_EQ(journals[0].events.back(), TouchEventType::Ended);
}

TEST_F(PageViewTest, PagesOutsideTheViewTakeNoTouchAndAreNotDrawn) {
    // Page 1's button would be at (700, 250), beside the view.
    tap({700, 250});
    EXPECT_TRUE(journals[1].events.empty());

    // A picture used by page 1 alone, so a draw call with its texture id shows that the page was
    // drawn.
    picture("page1.png", 400, 300);
    Layout* second = view->getPage(1);
    second->setBackgroundImage("page1.png");
    const TextureId id =
        TextureCache::getInstance().getTextureForKey("page1.png")->getTextureId(renderer);
    auto drawn = [&] {
        for (const NullRenderer::DrawCall& call : renderer.getLastFrameDrawCalls()) {
            if (call.texture == id && !call.vertices.empty()) {
                return true;
            }
        }
        return false;
    };
    step();
    EXPECT_FALSE(drawn());
    view->jumpToPage(1);
    // The draw calls are those of the last frame, so the jump shows up after another step.
    step();
    EXPECT_TRUE(drawn());
}

} // namespace
