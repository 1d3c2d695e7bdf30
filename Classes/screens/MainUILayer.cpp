// The title screen's set-up: volumes, the layout with its hidden pause panel, the seed of the
// game's random stream, the pictures and the animated frame, the menu music, input and focus.

#include "Classes/screens/MainUILayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/screens/LayoutWidgets.h"
#include "Classes/screens/MenuMusic.h"

#include "engine/action/Animate.h"
#include "engine/action/RepeatForever.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLayer.h"

#include <cstdlib>
#include <string>
#include <string_view>

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kUiZ = 1;
constexpr int kBackgroundZ = 0;
// The start picture sits just under its animated frame.
constexpr int kStartPictureZ = 49;
constexpr int kFrameZ = 50;
constexpr engine::Vec2 kStartPosition{220.0f, 140.0f};

// Every widget of the title is looked up while the screen is set up, so a missing one is a fault
// of the set-up, named as the title's messages spell it rather than as the compiler does
// ("virtual bool CMainUILayer::init()"); the caller gives only the file and the line.
constexpr std::string_view kSetUpSignature = "bool CMainUILayer::init(void)";

} // namespace

CMainUILayer::CMainUILayer() : audioEngine(&engine::AudioEngine::getInstance()) {}

CMainUILayer* CMainUILayer::create() {
    return engine::created(new CMainUILayer(), &CMainUILayer::init);
}

bool CMainUILayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const CGlobalData& data = CGlobalData::getSingleton();
    audioEngine->setBackgroundMusicVolume(data.musicVolume);
    audioEngine->setEffectsVolume(data.fxVolume);

    loadLayout();
    Widget* continueButton = layoutWidget("Button_PauseContinue");
    Widget* exitButton = layoutWidget("Button_PauseExit");
    wireButtons(continueButton, exitButton);
    seedRandomStream();

    winSize = engine::Director::getInstance().getWinSize();
    frameCache = &engine::SpriteFrameCache::getInstance();
    frameCache->addSpriteFramesWithFile("player/Player.plist", "player/Player.png");
    frameCache->addSpriteFramesWithFile("UI/UI03.plist", "UI/UI03.png");
    frameCache->addSpriteFramesWithFile("UI/UI04.plist", "UI/UI04.png");
    frameCache->addSpriteFramesWithFile("UI/Logo.plist", "UI/Logo.png");
    addPictures();
    playMusic();

    setTouchEnabled(true);
    setKeypadEnabled(true);
    linkFocus(continueButton, exitButton);
    return true;
}

Widget* CMainUILayer::layoutWidget(const char* name, engine::SourceLocation caller) const {
    return findLayoutWidget(uiLayer, name, kSetUpSignature, "p", caller);
}

void CMainUILayer::loadLayout() {
    uiLayer = engine::ui::WidgetLayer::create();
    if (uiLayer) {
        uiLayer->setVisible(true);
        // Touches belong to the title layer alone (a touch anywhere leads on); the panel's
        // buttons are worked with the remote's keys.
        uiLayer->setTouchEnabled(false);
        addChild(uiLayer, kUiZ);
    }
    rootLayout =
        engine::ui::LayoutReader::getInstance().widgetFromFile("UI/MainUI/MainUI.ExportJson");
    if (!rootLayout) {
        ENGINE_ASSERT_LOG((std::string(kSetUpSignature) + " pUILayout==NULL").c_str());
    } else if (uiLayer) {
        rootLayout->setTouchEnabled(false);
        rootLayout->setVisible(true);
        uiLayer->addWidget(rootLayout);
    }
    pausePanel = layoutWidget("Panel_Pause");
    setPausePanelShown(false);
}

void CMainUILayer::wireButtons(Widget* continueButton, Widget* exitButton) {
    wireButton(continueButton, this, &CMainUILayer::onButton_PauseContinueCallBack);
    wireButton(exitButton, this, &CMainUILayer::Button_PauseExitCallBack);
}

void CMainUILayer::seedRandomStream() {
    // Milliseconds of the time of day; srand48 keeps their low 32 bits. The clock is the
    // game's, so a replay that starts at the same instant draws the same waves.
    const engine::TimeStamp now = engine::Clock::now();
    srand48(static_cast<long>(now.seconds * 1000 + now.microseconds / 1000));
}

void CMainUILayer::addPictures() {
    backgroundSprite = engine::Sprite::createWithSpriteFrameName("BackGroundImage.png");
    if (backgroundSprite) {
        backgroundSprite->setPosition(engine::Vec2{winSize.width / 2, winSize.height / 2});
        addChild(backgroundSprite, kBackgroundZ);
    }

    // The frame around the start picture: ten frames, 0.04 s each, round and round. It is kept
    // in the animation cache under "kuang" for whoever shows the frame again.
    engine::Animation* frame =
        engine::Animation::createWithFramePattern("kuang%04d.png", 0.04f, 1, 10);
    if (frame) {
        engine::AnimationCache::getInstance().addAnimation(frame, "kuang");
        if (engine::Sprite* framed = engine::Sprite::create()) {
            framed->setPosition(kStartPosition);
            addChild(framed, kFrameZ);
            framed->runAction(engine::RepeatForever::create(engine::Animate::create(frame)));
        }
    }

    if (engine::Sprite* start = engine::Sprite::createWithSpriteFrameName("MainSceneStart.png")) {
        start->setPosition(kStartPosition);
        addChild(start, kStartPictureZ);
    }
}

void CMainUILayer::playMusic() {
    const CGlobalData& data = CGlobalData::getSingleton();
    audioEngine->playBackgroundMusic(kMenuMusic, true);
    // Music off keeps the track running silently, so switching it on later needs no restart.
    audioEngine->setBackgroundMusicVolume(data.musicOff ? 0.0f : data.musicVolume);
}

void CMainUILayer::linkFocus(Widget* continueButton, Widget* exitButton) {
    using engine::ui::FocusDirection;
    if (continueButton && uiLayer) {
        uiLayer->setFocusedWidget(continueButton);
    }
    if (continueButton && exitButton) {
        continueButton->setFocusNeighbour(FocusDirection::Right, exitButton);
        exitButton->setFocusNeighbour(FocusDirection::Left, continueButton);
    }
}
