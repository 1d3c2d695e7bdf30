/*
 * Puts the title layer into a new scene, so that the whole title screen can be handed over at
 * once.
 */
#include "Classes/screens/MainUIScene.h"

#include "Classes/screens/MainUILayer.h"

#include "engine/scene/Scene.h"

engine::Scene* CMainUIScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) {
        return nullptr;
    }
    if (CMainUILayer* layer = CMainUILayer::create()) {
        scene->addChild(layer, 0, 1000);
    }
    return scene;
}
