/*
 * Builds the root node of a screen, sized once, at init, to NodeRuntime's current design size.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/scene/NodeRuntime.h"

namespace engine {

Scene* Scene::create() {
    return created(new Scene(), &Scene::init);
}

bool Scene::init() {
    setContentSize(NodeRuntime::currentDesignSize("Scene::init"));
    return true;
}

} // namespace engine
