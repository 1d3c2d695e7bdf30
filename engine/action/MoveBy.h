#pragma once

#include "engine/action/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves its target by a fixed offset. It moves the node relative to wherever the node is on
// each tick, so it adds up with other actions or code that move the same node meanwhile; left
// alone, the node ends exactly at its start position plus the offset.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveBy* clone() const override;
    // The same move backwards.
    MoveBy* reverse() const override;

    Vec2 getDelta() const { return delta; }

private:
    MoveBy(double duration, Vec2 delta);

    Vec2 delta;
    Vec2 startPosition;
    Vec2 previousPosition;
};

} // namespace engine
