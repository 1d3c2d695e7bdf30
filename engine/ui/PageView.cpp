/*
 * Keeps a row of pages and one scroll offset, from which placePages works out where the pages sit.
 * Touch-down stops a running slide and records the start, dragging moves the offset, and release
 * picks a page and hands over to startSlide, whose scheduled stepSlide carries the offset to its
 * resting value. currentPage names the target as soon as it is chosen, while the offset may still
 * be on its way there.
 */
#include "engine/ui/PageView.h"

#include "engine/base/Create.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr const char* kSlideKey = "pageSlide";
}

PageView* PageView::create() {
    return created(new PageView(), &PageView::init);
}

bool PageView::init() {
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void PageView::addPage(Layout* page) {
    insertPage(page, static_cast<int>(pages.size()));
}

void PageView::insertPage(Layout* page, int index) {
    if (!page || page->getParent()) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(pages.size()));
    pages.insert(pages.begin() + index, RefPtr<Layout>(page));
    addChild(page);
    // A page put in at or before the current one pushes it right, so the index follows it: with
    // currentPage 1, inserting at 0 makes it 2 and the same page stays current. The size test
    // leaves out the first page, which must remain at index 0.
    if (pages.size() > 1 && index <= currentPage) {
        ++currentPage;
    }
    offset = restingOffset(currentPage);
    placePages();
}

void PageView::removePage(Layout* page) {
    auto it = std::find_if(pages.begin(), pages.end(),
                           [page](const RefPtr<Layout>& p) { return p.get() == page; });
    if (it == pages.end()) {
        return;
    }
    const int index = static_cast<int>(it - pages.begin());
    // Holds the page through removeChild, since the erase drops the list's own reference.
    RefPtr<Layout> keep = *it;
    pages.erase(it);
    removeChild(page);
    // Covers a removal left of the current page, and removal of the last page while it is current.
    // With three pages and currentPage 2, removing index 2 leaves two pages, so currentPage
    // becomes 1. The max keeps it at 0 when the view becomes empty.
    if (index < currentPage || currentPage >= static_cast<int>(pages.size())) {
        currentPage = std::max(0, currentPage - 1);
    }
    offset = restingOffset(currentPage);
    placePages();
}

void PageView::removeAllPages() {
    std::vector<RefPtr<Layout>> removed;
    // Empties the list before the children are detached, so the page count is already zero while
    // removeChild runs; the local references keep the pages alive meanwhile.
    removed.swap(pages);
    for (const RefPtr<Layout>& page : removed) {
        removeChild(page.get());
    }
    currentPage = 0;
    offset = 0.0f;
}

Layout* PageView::getPage(int index) const {
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        return nullptr;
    }
    return pages[static_cast<std::size_t>(index)].get();
}

float PageView::restingOffset(int page) const {
    return -static_cast<float>(page) * getContentSize().width;
}

void PageView::placePages() {
    const float width = getContentSize().width;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i]->setPosition(offset + static_cast<float>(i) * width, 0.0f);
    }
}

void PageView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    offset = restingOffset(currentPage);
    placePages();
}

bool PageView::scrollToPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        return false;
    }
    currentPage = index;
    startSlide(index);
    return true;
}

bool PageView::jumpToPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        return false;
    }
    currentPage = index;
    sliding = false;
    unschedule(kSlideKey);
    offset = restingOffset(index);
    placePages();
    return true;
}

void PageView::startSlide(int toPage) {
    slideFrom = offset;
    slideTo = restingOffset(toPage);
    slideElapsed = 0.0f;
    if (slideFrom == slideTo) {
        sliding = false;
        unschedule(kSlideKey);
        placePages();
        return;
    }
    sliding = true;
    // A slide already running keeps its schedule; the values reset above send it to the new target
    // from where the strip is now.
    if (!isScheduled(kSlideKey)) {
        schedule([this](float dt) { stepSlide(dt); }, kSlideKey);
    }
}

void PageView::stepSlide(float dt) {
    slideElapsed += dt;
    // The cap at 1 stops a long frame from carrying the strip past its target. The easing covers
    // most ground early: at t = 0.5 it gives 0.75.
    const float t = std::min(1.0f, slideElapsed / kSlideSeconds);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    offset = slideFrom + (slideTo - slideFrom) * eased;
    placePages();
    if (t >= 1.0f) {
        sliding = false;
        unschedule(kSlideKey);
    }
}

bool PageView::interceptsTouches() const {
    return isInteractive() && pages.size() > 1;
}

bool PageView::shouldInterceptTouch(Vec2 startPoint, Vec2 worldPoint) const {
    const float dx = convertToNodeSpace(worldPoint).x - convertToNodeSpace(startPoint).x;
    return std::fabs(dx) >= kSwipeStartDistance;
}

void PageView::onTouchDown(Vec2 worldPoint) {
    // A finger on a sliding strip catches it where it is.
    sliding = false;
    unschedule(kSlideKey);
    dragging = true;
    dragStartX = convertToNodeSpace(worldPoint).x;
    dragStartOffset = offset;
}

void PageView::onTouchDrag(Vec2 worldPoint) {
    if (!dragging || pages.empty()) {
        return;
    }
    const float width = getContentSize().width;
    float next = dragStartOffset + (convertToNodeSpace(worldPoint).x - dragStartX);
    // Past the first or last page the strip follows the finger at half speed.
    const float first = 0.0f;
    const float last = restingOffset(static_cast<int>(pages.size()) - 1);
    if (next > first) {
        next = first + (next - first) * 0.5f;
    } else if (next < last) {
        next = last + (next - last) * 0.5f;
    }
    // Limits the overshoot to one view-width at either end. With width 400 and three pages the
    // offset stays between -1200 and 400.
    offset = std::clamp(next, last - width, first + width);
    placePages();
}

void PageView::onTouchUp(Vec2 /*worldPoint*/, bool /*tapped*/) {
    if (!dragging) {
        return;
    }
    dragging = false;
    const float width = getContentSize().width;
    const float travelled = offset - restingOffset(currentPage);
    int target = currentPage;
    // The strip moves left towards later pages, so negative travel means the next page. With width
    // 400 a turn needs 80: released at -490 while page 1 rests at -400, travel is -90 and page 2
    // is chosen. One release turns at most one page.
    if (travelled <= -width * kTurnFraction && currentPage + 1 < static_cast<int>(pages.size())) {
        target = currentPage + 1;
    } else if (travelled >= width * kTurnFraction && currentPage > 0) {
        target = currentPage - 1;
    }
    const bool turned = target != currentPage;
    currentPage = target;
    startSlide(target);
    if (turned && eventListener) {
        // The listener may release this view or replace eventListener, so a reference and a copy
        // are held during the call.
        RefPtr<PageView> keep(this);
        EventListener listener = eventListener;
        listener(this, PageViewEventType::Turning);
    }
}

} // namespace engine::ui
