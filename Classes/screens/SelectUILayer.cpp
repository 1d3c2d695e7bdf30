// The select screen's set-up, in the order the screen needs it: the director resumed, the
// atlases, the layout with its panels, the hangar, the focus, the music and the armature; and
// the clean-up when the screen goes.

#include "Classes/screens/SelectUILayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/screens/LayoutWidgets.h"
#include "Classes/screens/MenuMusic.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Armature.h"
#include "engine/ui/ArmatureDataManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/WidgetLayer.h"

#include <cstdio>
#include <string>

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// The background sits under every widget of the layout.
constexpr int kBackgroundZ = -2;
// Over the page's picture.
constexpr int kLockZ = 1;

} // namespace

// The audio engine is taken before init runs, because the button handlers pass this pointer to
// isButtonRelease with each event.
SelectUILayer::SelectUILayer() : audioEngine(&engine::AudioEngine::getInstance()) {}

SelectUILayer* SelectUILayer::create() {
    return engine::created(new SelectUILayer(), &SelectUILayer::init);
}

// The order matters. The atlases come first, since the buy button and the locks are made from
// frames looked up by name. The layout follows, because each set-up method finds its widgets
// through uiLayer. A failed base init is the one thing that makes this return false; a missing
// widget only leaves its own part out.
bool SelectUILayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // A battle left through its stop panel or its resurrection panel leaves the director paused.
    engine::Director::getInstance().resume();
    addAtlases();
    loadLayout();
    // The elapsed time is ignored there, so 0 does for this direct call; the label it fills exists
    // only once the layout is loaded.
    updateGoldCoinsShow(0);
    wireButton(layoutWidget("Button_BaseCorvaneLab"), this, &SelectUILayer::toPanelOne);
    wireButton(layoutWidget("Button_BaseLevelSelect"), this, &SelectUILayer::toPanelTwo);
    wireButton(layoutWidget("Button_BaseSetting"), this, &SelectUILayer::openPanelSetting);
    wireButton(layoutWidget("Button_BaseRankingList"), this, &SelectUILayer::toPanelRankingList);
    setUpCoinsPanel();
    setUpSettingPanel();
    setUpPlanePanel();
    setUpLevelPanel();
    // Fills the labels for planeIndex 0. It has to follow setUpPlanePanel, which makes the buy
    // button that this looks up by name.
    planeDataUpdate();
    setUpUnopenedPanel();
    setUpExitPanel();

    // Both layers take keys here, unlike on the title, where one hands the keypad to the other:
    // the widget layer moves the focus, while this layer answers back.
    if (uiLayer) {
        uiLayer->setKeypadEnabled(true);
    }
    setKeypadEnabled(true);
    linkFocus();

    if (audioEngine) {
        audioEngine->playBackgroundMusic(kMenuMusic, true);
    }
    setUpHeroPanel();
    return true;
}

// Taking the widget layer out removes the layout and the background with it. The pointer is
// cleared in the same step, so a later focusOn returns early instead of reaching a layer that has
// gone. The base class comes last, after this screen's own clean-up.
void SelectUILayer::onExit() {
    if (uiLayer) {
        uiLayer->removeFromParent();
        uiLayer = nullptr;
    }
    // The next screen reads its own files; the select screen's are read again when it returns.
    engine::ui::ArmatureDataManager::getInstance().purge();
    engine::ui::LayoutReader::getInstance().purge();
    engine::Layer::onExit();
}

// The caller's location is a default argument, so it names the method that asked for the widget. A
// helper that looks up widgets for others, such as focusOn or linkPlaneArrowsDown, has to pass on
// the location it was given, or the report would name the helper.
Widget* SelectUILayer::layoutWidget(const char* name, engine::SourceLocation caller) const {
    return findLayoutWidget(uiLayer, name, caller.function_name(), "", caller);
}

void SelectUILayer::addAtlases() {
    frameCache = &engine::SpriteFrameCache::getInstance();
    // The battle that starts from here finds its bullets and its boss frames already loaded.
    frameCache->addSpriteFramesWithFile("bullet/Bullet.plist", "bullet/Bullet.png");
    frameCache->addSpriteFramesWithFile("UI/SelectUI/SelectUIOthers.plist",
                                        "UI/SelectUI/SelectUIOthers.png");
    // The number is padded to two digits: boss 3 gives "level/Boss03.plist", 18 characters and the
    // terminator, well inside the 32 bytes.
    for (int boss = 1; boss <= 7; ++boss) {
        char plist[32];
        char png[32];
        std::snprintf(plist, sizeof plist, "level/Boss%02d.plist", boss);
        std::snprintf(png, sizeof png, "level/Boss%02d.png", boss);
        frameCache->addSpriteFramesWithFile(plist, png);
    }
}

// Without a widget layer nothing more is built, and the later steps have to cope with a null
// uiLayer. Without the layout file the fault is reported, and the empty widget layer is still
// added and still carries the background.
void SelectUILayer::loadLayout() {
    uiLayer = engine::ui::WidgetLayer::create();
    if (!uiLayer) {
        return;
    }
    rootLayout =
        engine::ui::LayoutReader::getInstance().widgetFromFile("UI/SelectUI/SelectUI.ExportJson");
    if (!rootLayout) {
        ENGINE_ASSERT_LOG("bool SelectUILayer::init() pUILayout==NULL");
    } else {
        uiLayer->addWidget(rootLayout);
    }
    addChild(uiLayer);
    if (engine::Sprite* background = engine::Sprite::create("UI/SelectUI/background.png")) {
        background->setPosition(engine::Vec2{640.0f, 360.0f});
        uiLayer->addChild(background, kBackgroundZ);
    }
}

void SelectUILayer::linkFocus() {
    using engine::ui::FocusDirection;
    // One row per widget, with the names of its neighbours on the four sides; a blank name means
    // that there is no link on that side.
    struct Link {
        const char* widget;
        const char* up;
        const char* down;
        const char* left;
        const char* right;
    };
    // The screen's focus order for the remote. The hangar changes the arrows' "down" and links
    // the buy button whenever it shows another plane (planeDataUpdate); a neighbour that is
    // hidden or untouchable is passed over, so the tabs reach whichever panel shows.
    static constexpr Link kLinks[] = {
        {"Button_BaseCorvaneLab", "", "Button_PlaneLeft", "", "Button_BaseLevelSelect"},
        {"Button_BaseLevelSelect", "", "Button_LevelLeft", "Button_BaseCorvaneLab",
         "Button_BaseRankingList"},
        {"Button_BaseRankingList", "", "", "Button_BaseLevelSelect", "Button_BaseSetting"},
        {"Button_BaseSetting", "", "Button_BasePlay", "Button_BaseRankingList", ""},
        {"Button_PlaneLeft", "Button_BaseCorvaneLab", "Button_BasePlay", "", "Button_PlaneRight"},
        {"Button_PlaneRight", "Button_BaseCorvaneLab", "Button_BasePlay", "Button_PlaneLeft", ""},
        {"Button_LevelLeft", "Button_BaseLevelSelect", "Button_BasePlay", "", "Button_LevelRight"},
        {"Button_LevelRight", "Button_BaseLevelSelect", "Button_BasePlay", "Button_LevelLeft", ""},
        {"Button_BasePlay", "Button_BaseCorvaneLab", "", "", ""},
        {"Button_SettingClose", "", "Slider_SettingMusic", "", ""},
        {"Slider_SettingMusic", "Button_SettingClose", "Slider_SettingEffect", "", ""},
        {"Slider_SettingEffect", "Slider_SettingMusic", "Button_SettingIsDelayState", "", ""},
        {"Button_SettingIsDelayState", "Slider_SettingEffect", "", "", ""},
        {"Button_ExitContinue", "", "", "", "Button_Exit"},
        {"Button_Exit", "", "", "Button_ExitContinue", ""},
    };
    // A widget missing from the layout costs only its own row; the lookup has already reported it,
    // and the other rows are still linked.
    for (const Link& link : kLinks) {
        Widget* widget = layoutWidget(link.widget);
        if (!widget) {
            continue;
        }
        // Pairs the row's four names with their directions, so that one loop can set them all. For
        // "Button_BaseCorvaneLab" only down and right carry a name, so two links are made.
        const std::pair<FocusDirection, const char*> sides[] = {
            {FocusDirection::Up, link.up},
            {FocusDirection::Down, link.down},
            {FocusDirection::Left, link.left},
            {FocusDirection::Right, link.right}};
        for (const auto& [direction, name] : sides) {
            if (*name) {
                widget->setFocusNeighbour(direction, name);
            }
        }
    }
    focusOn("Button_BaseCorvaneLab");
}

// Does nothing once onExit has cleared uiLayer, and leaves the focus where it was when the widget
// is missing.
void SelectUILayer::focusOn(const char* name, engine::SourceLocation caller) {
    if (!uiLayer) {
        return;
    }
    if (Widget* widget = layoutWidget(name, caller)) {
        uiLayer->setFocusedWidget(widget);
    }
}

// Fills "Panel_4" from back to front: the armature goes in first and the page view after it, so
// the plane appears over the animation. Without the panel neither is made, and heroPageView stays
// null.
void SelectUILayer::setUpHeroPanel() {
    Widget* panel = layoutWidget("Panel_4");
    if (!panel) {
        return;
    }
    // The data file must be registered before the armature is created, because create finds it by
    // name alone.
    engine::ui::ArmatureDataManager::getInstance().addArmatureFileInfo(
        "UI/SelectUI/NewAnimation.ExportJson");
    if (engine::ui::Armature* armature = engine::ui::Armature::create("NewAnimation")) {
        armature->getAnimation()->playByIndex(0);
        armature->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
        // Half the panel's size with a middle anchor centres the armature: a panel of 400 by 300
        // would put it at 200, 150.
        const engine::Size& size = panel->getContentSize();
        armature->setPosition(engine::Vec2{size.width / 2, size.height / 2});
        panel->addChild(armature);
    }
    panel->setTouchEnabled(false);
    // scrollPlanes finds this view again by its tag among the panel's children, so the tag and the
    // parent have to stay as they are here.
    heroPageView =
        createPlanePages(panel->getContentSize(), kHeroPageViewTag, "PlanepageViewHero", true);
    if (heroPageView) {
        // It follows the arrows only; a swipe turns the large pictures alone.
        heroPageView->setTouchEnabled(false);
        panel->addChild(heroPageView);
    }
}

// Use this for a panel whose children all appear and vanish together, since it overwrites the
// visibility of each direct child widget. Widgets nested deeper keep their own flags, and children
// that are not widgets are passed over.
void SelectUILayer::setPanelShown(Widget* panel, bool shown) {
    if (!panel) {
        return;
    }
    setShown(panel, shown, shown);
    for (engine::Node* child : panel->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            setShown(widget, shown, shown);
        }
    }
}

// For panels with children that are hidden for a reason: the buy button of an unlocked plane stays
// hidden when the hangar is opened again. A null panel is fine, as both helpers check for it.
void SelectUILayer::setPanelOpen(Widget* panel, bool open) {
    setShown(panel, open, open);
    setChildrenTouchable(panel, open);
}

// Reaches direct children only. The pages inside a page view lie deeper and need
// setPagesTouchable.
void SelectUILayer::setChildrenTouchable(Widget* panel, bool touchable) {
    if (!panel) {
        return;
    }
    for (engine::Node* child : panel->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            widget->setTouchEnabled(touchable);
        }
    }
}

// The page must not be null. The lock comes back unnamed, or as null when its picture cannot be
// made, so a caller that wants to name it checks first.
engine::ui::ImageView* SelectUILayer::addLockPicture(engine::ui::Layout* page,
                                                     const engine::Vec2& centre) {
    engine::ui::ImageView* lock =
        engine::ui::ImageView::create("Planelock.png", engine::ui::TextureResType::Plist);
    if (lock) {
        lock->setPosition(centre);
        page->addChild(lock, kLockZ);
    }
    return lock;
}

// Accepts null, so the result of a lookup or a create call can be passed straight in.
void SelectUILayer::setShown(Widget* widget, bool shown, bool touchable) {
    if (widget) {
        widget->setVisible(shown);
        widget->setTouchEnabled(touchable);
    }
}
