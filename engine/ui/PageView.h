#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"

#include <functional>
#include <vector>

namespace engine::ui {

enum class PageViewEventType { Turning };

// Pages (panels) side by side, one view-width each; the view shows one page and clips the rest.
// A touchable view follows a horizontal swipe and, on release, turns to the neighbouring page
// when the swipe went far enough, otherwise slides back; touches that begin on a page's own
// widgets become a swipe once the finger has clearly moved sideways. `scrollToPage` slides to
// a page in a short ease-out; a page outside the range is refused and nothing moves. The page
// index changes as soon as a turn is decided, so it can be read straight after. The turning
// event reports pages turned by the player's swipe only.
class PageView : public Layout {
public:
    using EventListener = std::function<void(Ref* sender, PageViewEventType type)>;
    static constexpr float kSlideSeconds = 0.25f;
    // Part of the view's width a swipe must travel to turn the page.
    static constexpr float kTurnFraction = 0.2f;
    // Sideways travel that turns a touch on a page's widget into a swipe.
    static constexpr float kSwipeStartDistance = 12.0f;

    static PageView* create();
    bool init() override;

    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removeAllPages();
    std::size_t getPageCount() const { return pages.size(); }
    Layout* getPage(int index) const;
    const std::vector<RefPtr<Layout>>& getPages() const { return pages; }

    int getCurPageIndex() const { return currentPage; }
    // Slides to the page; false (and nothing changes) for a page outside 0..count-1.
    bool scrollToPage(int index);
    // Shows the page at once, without a slide.
    bool jumpToPage(int index);
    bool isSliding() const { return sliding; }

    void addEventListener(EventListener listener) { eventListener = std::move(listener); }

    void setContentSize(const Size& size) override;
    bool clipsChildren() const override { return true; }
    bool interceptsTouches() const override;
    bool shouldInterceptTouch(Vec2 startPoint, Vec2 worldPoint) const override;

protected:
    PageView() = default;
    void onTouchDown(Vec2 worldPoint) override;
    void onTouchDrag(Vec2 worldPoint) override;
    void onTouchUp(Vec2 worldPoint, bool tapped) override;

private:
    void placePages();
    void startSlide(int toPage);
    void stepSlide(float dt);
    float restingOffset(int page) const;

    std::vector<RefPtr<Layout>> pages;
    EventListener eventListener;
    int currentPage = 0;
    // The x of page 0 inside the view; page i sits at offset + i * width.
    float offset = 0.0f;
    float slideFrom = 0.0f;
    float slideTo = 0.0f;
    float slideElapsed = 0.0f;
    bool sliding = false;
    float dragStartX = 0.0f;
    float dragStartOffset = 0.0f;
    bool dragging = false;
};

} // namespace engine::ui
