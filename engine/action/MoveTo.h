#pragma once

#include "engine/action/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves its target in a straight line from where it stands when the action starts to a fixed
// point, and leaves it exactly on that point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveTo* clone() const override;

    Vec2 getEndPosition() const { return endPosition; }

private:
    MoveTo(double duration, Vec2 position);

    Vec2 endPosition;
    Vec2 startPosition;
};

} // namespace engine
