/*
 * Plays three pictures in turn over a white layer, then replaces the scene with the title screen.
 * The chain drives itself: init shows the first picture, each picture's action sequence ends in
 * finishActionCallBack, and that shows the next or leaves. The step is kept in a counter shared by
 * the whole process, not in the layer. At 0.5 s in, 1.5 s held and 0.5 s out, a picture takes 2.5
 * s.
 */
#include "Classes/app/LogoScene.h"

#include "Classes/screens/MainUIScene.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Advanced by every logo call-back of the process and never set back.
int logoStepCounter = 0;

constexpr int kPictureTag = 1;
// Above the white background, which sits at z-order 0.
constexpr int kPictureZ = 1;

} // namespace

engine::Scene* CLogoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) {
        return nullptr;
    }
    if (CLogoScene* layer = CLogoScene::create()) {
        scene->addChild(layer, 0);
    }
    return scene;
}

CLogoScene* CLogoScene::create() {
    return engine::created(new CLogoScene(), &CLogoScene::init);
}

bool CLogoScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::LayerColor* white =
        engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, 1280.0f, 720.0f);
    // A missing background does not fail init; the pictures still play.
    if (white) {
        addChild(white, 0);
    }
    showPicture("logo0.jpg", engine::Vec2{640.0f, 360.0f}, engine::Vec2{0.5f, 0.5f});
    return true;
}

void CLogoScene::showPicture(const char* file, engine::Vec2 position, engine::Vec2 anchor) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) {
        return;
    }
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    // Starts transparent, so the picture is not seen at full strength before the fade-in begins.
    picture->setOpacity(0);
    addChild(picture, kPictureZ, kPictureTag);
    // The picture is this layer's child, so the layer outlives the call-back.
    picture->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5), engine::DelayTime::create(1.5), engine::FadeOut::create(0.5),
        engine::CallFunc::create([this] { finishActionCallBack(); })));
}

void CLogoScene::finishActionCallBack() {
    switch (logoStepCounter) {
    case 0:
        // The second and third pictures fill the screen from its lower-left corner.
        showPicture("logo1.png", engine::Vec2{0.0f, 0.0f}, engine::Vec2{0.0f, 0.0f});
        // The finished picture is not removed here: it stays a child, faded out, and the new one
        // joins it under the same tag.
        break;
    case 1:
        showPicture("logo2.png", engine::Vec2{0.0f, 0.0f}, engine::Vec2{0.0f, 0.0f});
        break;
    case 2:
        removeChildByTag(kPictureTag);
        engine::Director::getInstance().replaceScene(CMainUIScene::scene());
        break;
    default:
        break;
    }
    // Advanced after the switch, so the three call-backs of a first run see 0, 1 and 2 and leave
    // the counter at 3.
    ++logoStepCounter;
}

int CLogoScene::getStepCounter() {
    return logoStepCounter;
}

void CLogoScene::resetStepCounter() {
    logoStepCounter = 0;
}
