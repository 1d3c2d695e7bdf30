#pragma once

namespace engine {
class Scene;
}

// The battle's scene.
class CGameScene {
public:
    CGameScene() = delete;
    // A plain scene holding a CGameLayer under tag 5000; a scene without a layer when the layer
    // cannot be made.
    static engine::Scene* scene();
};
