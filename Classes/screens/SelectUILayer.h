#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/SourceLocation.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class AudioEngine;
class SpriteFrameCache;
} // namespace engine
namespace engine::ui {
class ImageView;
class Layout;
class PageView;
class WidgetLayer;
enum class SliderEventType;
enum class TouchEventType : int;
} // namespace engine::ui

// The select screen between the title and a battle: tabs along the top, the hangar (browse the
// four planes, read their stats, buy a locked one with gold coins), the level panel, the
// settings and the small pop-ups, with the player's coins on show.
//
// The hangar shows each plane twice: a large picture in "PlanePageView" that the player can
// swipe, and the plane's own frame in "PlanepageViewHero" over the turning armature in
// "Panel_4", which only the arrow buttons move. Locked planes carry a lock in both views.
//
// Built fresh each time the screen is entered; it resumes the director on the way in, because
// a battle left through its stop panel leaves it paused.
class SelectUILayer : public engine::Layer {
public:
    static constexpr int kPlanePageViewTag = 1;
    static constexpr int kLevelPageViewTag = 2;
    static constexpr int kHeroPageViewTag = 10;
    static constexpr int kPlaneCount = 4;

    static SelectUILayer* create();
    bool init() override;
    void onExit() override;

    // ---- Hangar (SelectUILayerHangar.cpp) ----
    void toPanelOne(engine::Ref* sender, engine::ui::TouchEventType type);
    void scrollPlaneToLeft(engine::Ref* sender, engine::ui::TouchEventType type);
    void scrollPlaneToRight(engine::Ref* sender, engine::ui::TouchEventType type);
    void planePageViewEvent();
    void planeDataUpdate();
    void updateGoldCoinsShow(float dt);

    // ---- Buying (SelectUILayerPurchase.cpp) ----
    void onPlaneBuyButtonEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void onButton_CoinsInsReturnMenuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    // ---- Starting a battle (SelectUILayerPlay.cpp) ----
    void PlayGame(engine::Ref* sender, engine::ui::TouchEventType type);

    // ---- Level panel (SelectUILayerLevels.cpp) ----
    void toPanelTwo(engine::Ref* sender, engine::ui::TouchEventType type);
    void scrollLevelToLeft(engine::Ref* sender, engine::ui::TouchEventType type);
    void scrollLevelToRight(engine::Ref* sender, engine::ui::TouchEventType type);

    // ---- Settings panel (SelectUILayerSettings.cpp) ----
    void openPanelSetting(engine::Ref* sender, engine::ui::TouchEventType type);
    void closePanelSetting(engine::Ref* sender, engine::ui::TouchEventType type);
    void musicSlider(engine::Ref* sender, engine::ui::SliderEventType type);
    void effectSlider(engine::Ref* sender, engine::ui::SliderEventType type);
    void onButton_SetingIsDelayStateCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    // ---- Unopened notice and exit panel (SelectUILayerPanels.cpp) ----
    void toPanelRankingList(engine::Ref* sender, engine::ui::TouchEventType type);
    void closePanelUnopened(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBackPressed() override;
    void onButton_ExitContinueMenuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onButton_ExitMenuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::WidgetLayer* uiLayer = nullptr; // the widget container
    engine::ui::Widget* rootLayout = nullptr;   // "UI/SelectUI/SelectUI.ExportJson"
    int planeIndex = 0;
    int levelIndex = 0;
    engine::ui::Widget* planePanel = nullptr;      // "Panel_PlaneSelect"
    engine::ui::Widget* levelPanel = nullptr;      // "Panel_LevelSelect"
    engine::ui::Widget* settingPanel = nullptr;    // "Panel_Setting"
    engine::ui::Widget* unopenedPanel = nullptr;   // "Panel_Unopened"
    engine::ui::Widget* exitPanel = nullptr;       // "Panel_Exit"
    engine::ui::PageView* planePageView = nullptr; // "PlanePageView", in "Page_Plane"
    engine::ui::PageView* heroPageView = nullptr;  // "PlanepageViewHero", in "Panel_4"
    engine::ui::PageView* levelPageView = nullptr; // in "Page_Level"
    engine::ui::Widget* delayCheckMark = nullptr;  // "CheckBoxTag", in the settings panel
    // Kept as references: the panel that took the focus may close after the widget is gone.
    engine::RefPtr<engine::ui::Widget> exitSavedFocus;
    engine::RefPtr<engine::ui::Widget> coinsSavedFocus;
    engine::SpriteFrameCache* frameCache = nullptr;
    engine::AudioEngine* audioEngine = nullptr;

protected:
    SelectUILayer();

private:
    // The buy button is made here, not read from the layout, and found again by this name.
    static constexpr const char* kBuyButtonName = "PlaneBuyButton";

    // A widget of the layout; a missing one is reported with the caller's signature
    // ("void SelectUILayer::planeDataUpdate() PlaneBuyButton==NULL") and null comes back.
    engine::ui::Widget*
    layoutWidget(const char* name,
                 engine::SourceLocation caller = engine::SourceLocation::current()) const;
    void addAtlases();
    void loadLayout();
    void setUpCoinsPanel();
    void setUpSettingPanel();
    void setUpPlanePanel();
    void setUpLevelPanel();
    void setUpUnopenedPanel();
    void setUpExitPanel();
    void linkFocus();
    void setUpHeroPanel();

    // A page view of `size` holding one page per plane: the large picture file, or for the
    // hero view the plane's frame at the centre; every locked plane gets its lock on top.
    engine::ui::PageView* createPlanePages(const engine::Size& size, int tag, const char* name,
                                           bool hero);
    // "ImagePlaneLock%d": the lock on the plane's page, found again when the plane is bought.
    static std::string planeLockName(int plane);
    // The lock over a page of a plane or a level not reached yet, at the page's centre.
    static engine::ui::ImageView* addLockPicture(engine::ui::Layout* page,
                                                 const engine::Vec2& centre);
    // Shows the panel and its direct children, touchable, or hides them untouchable.
    static void setPanelShown(engine::ui::Widget* panel, bool shown);
    // Shows the panel with it and its direct children touchable, or hides it with all of them
    // untouchable; the children keep their own visibility.
    static void setPanelOpen(engine::ui::Widget* panel, bool open);
    static void setChildrenTouchable(engine::ui::Widget* panel, bool touchable);
    static void setPagesTouchable(engine::ui::PageView* view, bool touchable);
    static void setShown(engine::ui::Widget* widget, bool shown, bool touchable);
    // The arrows' "down" goes to the buy button while it shows, else to the play button.
    void linkPlaneArrowsDown(const char* below,
                             engine::SourceLocation caller = engine::SourceLocation::current());
    void scrollPlanes(int step);
    void scrollLevels(int step);
    // "BossName%d.png" of the level page shown, under the level pages.
    void showBossName();
    // Gives the focus to the named widget of the layout; a missing one is reported with the
    // caller's signature.
    void focusOn(const char* name, engine::SourceLocation caller = engine::SourceLocation::current());
};
