#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action over and over until it is stopped; it never finishes by itself. Passes follow
// each other without a gap: the rest of a tick goes on to the next pass. A pass that takes no
// time (an action of zero duration, a lone call) runs once per tick, never again and again
// within one tick.
class RepeatForever : public Action {
public:
    // Null (and a log line) for a missing action.
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    // The reversed action, forever; null if the action has no reverse.
    RepeatForever* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner.get(); }

private:
    explicit RepeatForever(FiniteTimeAction* action);

    RefPtr<FiniteTimeAction> inner;
    // Changes on every start and stop, so a step notices when the action's call stopped or
    // restarted the repeat.
    unsigned runs = 0;
};

} // namespace engine
