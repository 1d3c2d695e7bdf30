#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen; covers the design area.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
