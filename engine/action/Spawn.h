#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

#include <vector>

namespace engine {

// Runs actions side by side on the same target. It lasts as long as its longest part; shorter
// parts finish on their own tick and change nothing afterwards. What is left of the tick on
// which the longest part ends goes on to the next action of an enclosing Sequence.
//
// Null parts (an action a factory could not make) are left out with a log line.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions> static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    // Brings the spawn forward to progress t (it never goes back).
    void update(double t) override;
    Spawn* clone() const override;
    // Every part reversed, the shorter ones waiting first so that they end together; null if a
    // part has no reverse.
    Spawn* reverse() const override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions; }

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

    std::vector<RefPtr<FiniteTimeAction>> actions;
    // Changes on every start and stop, so a step notices when a part's call stopped or
    // restarted the spawn.
    unsigned runs = 0;
};

} // namespace engine
