#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action `times` times over, each pass starting afresh from where the last one left
// the target. A pass that ends part way through a tick hands the rest of the tick to the next
// pass, so n passes take exactly n times the action's duration. Zero times finishes at once.
class Repeat : public ActionInterval {
public:
    // Null (and a log line) for a missing action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    // Brings the repeat forward to progress t (it never goes back).
    void update(double t) override;
    Repeat* clone() const override;
    // The reversed action, as many times; null if the action has no reverse.
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner.get(); }
    unsigned getTimes() const { return times; }

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> inner;
    unsigned times;
    unsigned passes = 0;
    // Changes on every start and stop, so a step notices when the action's call stopped or
    // restarted the repeat.
    unsigned runs = 0;
};

} // namespace engine
