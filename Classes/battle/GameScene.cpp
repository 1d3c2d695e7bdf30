/*
 * Builds a new battle scene on each call, null when the scene itself cannot be made;
 * createBattleScene is a free function forwarding to CGameScene::scene.
 */
#include "Classes/battle/GameScene.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/screens/BattleStart.h"

#include "engine/scene/Scene.h"

engine::Scene* CGameScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) {
        return nullptr;
    }
    if (CGameLayer* layer = CGameLayer::create()) {
        scene->addChild(layer, 0, CGameLayer::kTag);
    }
    return scene;
}

engine::Scene* createBattleScene() {
    return CGameScene::scene();
}
