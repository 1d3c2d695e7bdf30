#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Animation.h"

#include <string>
#include <unordered_map>

namespace engine {

// Animations kept under a name for whoever wants to play them again.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    // Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> animations;
};

} // namespace engine
