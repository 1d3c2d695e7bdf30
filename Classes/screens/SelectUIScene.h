#pragma once

namespace engine {
class Scene;
}

// The select screens' scene: hangar, level selection, settings and exit.
class SelectUIScene {
public:
    SelectUIScene() = delete;
    // A plain scene holding a SelectUILayer under tag 0; a scene without a layer when the layer
    // cannot be made.
    static engine::Scene* scene();
};
