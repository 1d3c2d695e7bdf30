#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Animation.h"

namespace engine {

// Plays an Animation on a sprite. Frame i of the pass shows from i x delay to (i + 1) x delay;
// the first frame shows as soon as the action starts. When the animation says so, the sprite
// gets back, when the action stops (at its end or removed early), the frame it showed before.
// An animation without frames takes no time and changes nothing.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Animate* clone() const override;
    // The same frames backwards, same delay, loops and restoring.
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation.get(); }

private:
    explicit Animate(Animation* animation);
    void show(std::size_t index);

    RefPtr<Animation> animation;
    RefPtr<SpriteFrame> originalFrame;
    std::size_t shownIndex = 0;
    bool anyShown = false;
    bool restorePending = false;
};

} // namespace engine
