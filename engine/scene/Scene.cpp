/*
 * Creates autoreleased scenes whose content size is the design size at the moment init runs.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/NodeRuntime.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    setContentSize(NodeRuntime::currentDesignSize("Scene::init"));
    return true;
}

} // namespace engine
