// The level panel: the five levels shown by their bosses, paged with the arrow buttons, a lock
// on every level not reached yet, and the shown boss's name under the pages.

#include "Classes/screens/SelectUILayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/screens/LayoutWidgets.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

#include <cstdio>

using engine::ui::TextureResType;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// The count drives the picture names too: a sixth level would need the frames Boss06.png and
// BossName6.png.
constexpr int kLevelCount = 5;
constexpr float kBossScale = 0.6f;

} // namespace

// Builds the pages once, from the unlock state at this moment. The view goes in under Page_Level,
// where scrollLevels looks it up again by tag.
void SelectUILayer::setUpLevelPanel() {
    levelPanel = layoutWidget("Panel_LevelSelect");
    setShown(levelPanel, false, false);
    Widget* page = layoutWidget("Page_Level");
    if (page) {
        page->setTouchEnabled(false);
        levelPageView = engine::ui::PageView::create();
    }
    if (levelPageView) {
        const engine::Size& size = page->getContentSize();
        const engine::Vec2 centre{size.width / 2, size.height / 2};
        levelPageView->setContentSize(size);
        // Only the arrows turn the levels: a swipe here would be taken for a press on them.
        levelPageView->setTouchEnabled(false);
        levelPageView->setTag(kLevelPageViewTag);
        const int levelUnlock = CGlobalData::getSingleton().levelUnlock;
        for (int level = 0; level < kLevelCount; ++level) {
            engine::ui::Layout* levelPage = engine::ui::Layout::create();
            if (!levelPage) {
                continue;
            }
            levelPage->setContentSize(size);
            // Levels count from 0 and picture names from 01: level 0 takes Boss01.png, level 4
            // Boss05.png.
            char boss[16];
            std::snprintf(boss, sizeof boss, "Boss%02d.png", level + 1);
            if (engine::ui::ImageView* picture =
                    engine::ui::ImageView::create(boss, TextureResType::Plist)) {
                picture->setTouchEnabled(false);
                picture->setScale(kBossScale);
                picture->setPosition(centre);
                levelPage->addChild(picture);
            }
            // levelUnlock is the highest open index, counted from 0: at 2, levels 0 to 2 stay
            // clear and 3 and 4 get the lock. PlayGame makes the same comparison.
            if (levelUnlock < level) {
                addLockPicture(levelPage, centre);
            }
            // Pages go in by rising level, because scrollLevels stores the page index as
            // levelIndex and PlayGame starts the battle with it.
            levelPageView->addPage(levelPage);
        }
        page->addChild(levelPageView);
    }
    showBossName();
    wireButton(layoutWidget("Button_LevelLeft"), this, &SelectUILayer::scrollLevelToLeft);
    wireButton(layoutWidget("Button_LevelRight"), this, &SelectUILayer::scrollLevelToRight);
    setChildrenTouchable(levelPanel, false);
}

// Panels and page views are switched in pairs, the planes' side off and the levels' side on.
void SelectUILayer::toPanelTwo(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    setPanelOpen(planePanel, false);
    setPanelOpen(levelPanel, true);
    setPagesTouchable(planePageView, false);
    setPagesTouchable(levelPageView, true);
}

void SelectUILayer::scrollLevelToLeft(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        scrollLevels(-1);
    }
}

void SelectUILayer::scrollLevelToRight(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        scrollLevels(1);
    }
}

void SelectUILayer::scrollLevels(int step) {
    // A locked level can be shown; the play button refuses to start it.
    Widget* page = layoutWidget("Page_Level");
    // The cast of a null child is null as well, so one test covers a missing widget, a missing tag
    // and another type.
    auto* view = page ? dynamic_cast<engine::ui::PageView*>(page->getChildByTag(kLevelPageViewTag))
                      : nullptr;
    if (!view) {
        return;
    }
    view->scrollToPage(view->getCurPageIndex() + step);
    // Read back from the view, not summed: at page 0 a step of -1 asks for page -1, and levelIndex
    // takes the index the view reports. showBossName reads levelIndex, so it comes after.
    levelIndex = view->getCurPageIndex();
    showBossName();
}

void SelectUILayer::showBossName() {
    auto* name = dynamic_cast<engine::ui::ImageView*>(layoutWidget("Image_BossName"));
    if (!name) {
        return;
    }
    // Room for any int: 8 letters, up to 11 characters of number, 4 of extension and the
    // terminator make 24.
    char frame[24];
    std::snprintf(frame, sizeof frame, "BossName%d.png", levelIndex + 1);
    name->loadTexture(frame, TextureResType::Plist);
}
