/*
 * Plays an Animation on a sprite by turning the action's progress into a frame index. Starting
 * remembers the sprite's current frame and shows the first one, update picks the later ones, and
 * stop puts the remembered frame back if the animation asks for it. On a target that is not a
 * sprite nothing is shown.
 */
#include "engine/action/Animate.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A loop count of 0 plays as one pass, which also keeps `total - 1` in update from wrapping.
unsigned passesOf(const Animation& animation) {
    return std::max(animation.getLoops(), 1u);
}

} // namespace

Animate::Animate(Animation* a)
    : ActionInterval(a ? a->getDuration() * passesOf(*a) : 0.0), animation(a) {}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation given; it plays nothing");
        animation = Animation::create();
    }
    return created(new Animate(animation));
}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // A restarted action must forget its last run, or show(0) could be skipped as already shown.
    anyShown = false;
    originalFrame = nullptr;
    restorePending = false;
    auto* sprite = dynamic_cast<Sprite*>(t);
    if (!sprite) {
        log("Animate: the target is not a sprite; nothing to animate");
        return;
    }
    originalFrame = sprite->getSpriteFrame();
    restorePending = animation->getRestoreOriginalFrame();
    if (!animation->getFrames().empty()) {
        show(0);
    }
}

void Animate::update(double t) {
    const auto& frames = animation->getFrames();
    if (frames.empty()) {
        return;
    }
    // With 3 frames, 2 passes, a 0.1 s delay and a 0.6 s duration, t = 0.75 is 0.45 s: step 4,
    // frame 1. At t = 1 step stays 5, the last frame.
    const std::size_t total = frames.size() * passesOf(*animation);
    std::size_t step = total - 1;
    const double delay = animation->getDelayPerUnit();
    if (t < 1.0 && delay > 0.0) {
        // The epsilon keeps a frame boundary reached by summed 1/60 s ticks on the later frame.
        const double units = std::floor((t * getDuration() + kTimeEpsilon) / delay);
        step = std::min(total - 1, static_cast<std::size_t>(std::max(units, 0.0)));
    }
    show(step % frames.size());
}

void Animate::show(std::size_t index) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite || (anyShown && index == shownIndex)) {
        return;
    }
    sprite->setSpriteFrame(animation->getFrames()[index].get());
    shownIndex = index;
    anyShown = true;
}

void Animate::stop() {
    // Only once per run, however often the owner of the action stops it.
    if (restorePending) {
        restorePending = false;
        if (auto* sprite = dynamic_cast<Sprite*>(target)) {
            sprite->setSpriteFrame(originalFrame.get());
        }
    }
    originalFrame = nullptr;
    // This comes last because it resets the target, which the restore above still needs.
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(animation.get());
}

// Builds a new Animation, since clones share the current one and its frame order must stay.
Animate* Animate::reverse() const {
    std::vector<RefPtr<SpriteFrame>> frames(animation->getFrames().rbegin(),
                                            animation->getFrames().rend());
    Animation* backwards =
        Animation::create(std::move(frames), animation->getDelayPerUnit(), animation->getLoops());
    backwards->setRestoreOriginalFrame(animation->getRestoreOriginalFrame());
    return create(backwards);
}

} // namespace engine
