#pragma once

namespace engine {
class Scene;
}

// The title screen's scene.
class CMainUIScene {
public:
    CMainUIScene() = delete;
    // A plain scene holding a CMainUILayer under tag 1000; a scene without a layer when the layer
    // cannot be made.
    static engine::Scene* scene();
};
