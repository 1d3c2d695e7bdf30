#include "Classes/AppDelegate.h"

#include "Classes/LogoScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

AppDelegate::~AppDelegate() {
    engine::UserDefault::getInstance().flush();
    engine::AudioEngine::getInstance().end();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    // Exact fit: the design area covers the whole window, each axis stretched on its own, so
    // nothing is cropped or letter-boxed on a screen that is not 16:9.
    director.setDesignResolutionSize(1280.0f, 720.0f, engine::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(CLogoScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::getInstance();
    director.pause();
    director.stopAnimation();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    // The app may be killed while it is away; nothing the player earned may be lost.
    engine::UserDefault::getInstance().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::getInstance();
    // Unconditionally: coming back also ends the pause of a battle panel that was open when
    // the app left; the panel itself stays on screen.
    director.resume();
    director.startAnimation();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}
