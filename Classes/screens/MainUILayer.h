#pragma once

#include "engine/base/Size.h"
#include "engine/base/SourceLocation.h"
#include "engine/scene/Layer.h"

namespace engine {
class AudioEngine;
class Sprite;
class SpriteFrameCache;
} // namespace engine
namespace engine::ui {
class Widget;
class WidgetLayer;
enum class TouchEventType : int;
} // namespace engine::ui

// The title screen, shown once after the logo: the background, the start picture inside its
// animated frame, and the menu music. Any touch, or centre or enter, goes on to the select
// screens; back opens a small panel that asks whether to leave the game.
//
// Two states: the title (panel hidden, this layer holds the keypad) and the panel (the widget
// layer holds the keypad, so the arrows move between its two buttons and enter presses one).
// The widget layer never takes touches: a touch anywhere, also on the panel, leads on.
//
// Building it seeds the game's random stream (lrand48) from the time of day, so every battle's
// waves follow from the moment the title came up.
class CMainUILayer : public engine::Layer {
public:
    static CMainUILayer* create();
    bool init() override;

    // ---- Input (MainUILayerInput.cpp) ----
    void onTouchesBegan(const std::vector<engine::Touch>& touches) override;
    void onCenterPressed() override;
    void onEnterPressed() override;
    void onBackPressed() override;
    void onButton_PauseContinueCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void Button_PauseExitCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    bool isPausePanelShown() const;

    engine::ui::WidgetLayer* uiLayer = nullptr; // the widget container, z-order 1
    engine::ui::Widget* rootLayout = nullptr;   // "UI/MainUI/MainUI.ExportJson"
    engine::ui::Widget* pausePanel = nullptr;   // "Panel_Pause"
    engine::Size winSize;
    engine::SpriteFrameCache* frameCache = nullptr;
    engine::Sprite* backgroundSprite = nullptr; // "BackGroundImage.png"
    engine::AudioEngine* audioEngine = nullptr;

protected:
    CMainUILayer();

private:
    // A widget of the title's layout; a missing one is reported as a fault of the set-up
    // ("bool CMainUILayer::init(void) pPanel_Pause==NULL") at the caller's file and line, and
    // null comes back.
    engine::ui::Widget*
    layoutWidget(const char* name,
                 engine::SourceLocation caller = engine::SourceLocation::current()) const;
    void loadLayout();
    void wireButtons(engine::ui::Widget* continueButton, engine::ui::Widget* exitButton);
    void seedRandomStream();
    void addPictures();
    void playMusic();
    void linkFocus(engine::ui::Widget* continueButton, engine::ui::Widget* exitButton);

    void goToSelectScreens();
    // Shows the panel and its direct children, touchable, or hides them untouchable.
    void setPausePanelShown(bool shown);
};
