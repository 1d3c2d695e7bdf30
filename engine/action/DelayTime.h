#pragma once

#include "engine/action/Action.h"

namespace engine {

// Waits: takes its duration and changes nothing, so the next action of a Sequence starts later.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);

    void update(double t) override;
    DelayTime* clone() const override;
    // A wait is the same backwards.
    DelayTime* reverse() const override;

private:
    explicit DelayTime(double duration);
};

} // namespace engine
