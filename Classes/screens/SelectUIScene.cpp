/*
 * Makes a new scene with its own select layer on each call, and returns null only without a scene.
 */
#include "Classes/screens/SelectUIScene.h"

#include "Classes/screens/SelectUILayer.h"

#include "engine/scene/Scene.h"

engine::Scene* SelectUIScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) {
        return nullptr;
    }
    if (SelectUILayer* layer = SelectUILayer::create()) {
        scene->addChild(layer, 0, 0);
    }
    return scene;
}
