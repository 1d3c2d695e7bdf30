/*
 * Keeps one process-wide table of animations by name; adding null changes nothing, so an earlier
 * entry stays.
 */
#include "engine/scene/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) {
        animations[name] = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations.erase(name);
}

void AnimationCache::removeAll() {
    // The old references go at the end of this scope, when the member map is already empty.
    auto old = std::move(animations);
    animations.clear();
}

} // namespace engine
