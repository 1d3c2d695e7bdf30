#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

#include <span>
#include <vector>

namespace engine {

// Runs actions one after another. Its duration is the sum of theirs. When one finishes part
// way through a tick, the rest of that tick goes on to the next one, so the whole takes exactly
// its duration and instant actions (calls) happen on the very tick the time before them is
// reached. Each action starts from the state the one before it left.
//
// Null parts (an action a factory could not make) are left out with a log line.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions> static Sequence* create(Actions*... actions) {
        if constexpr (sizeof...(actions) == 0) {
            return fromParts({});
        } else {
            FiniteTimeAction* const parts[] = {actions...};
            return fromParts(parts);
        }
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    // Brings the sequence forward to progress t (it never goes back).
    void update(double t) override;
    Sequence* clone() const override;
    // The reversed parts in reverse order; null if a part has no reverse.
    Sequence* reverse() const override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions; }

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    static Sequence* fromParts(std::span<FiniteTimeAction* const> parts);

    std::vector<RefPtr<FiniteTimeAction>> actions;
    std::size_t current = 0;
    // Changes on every start and stop, so a step notices when a part's call stopped or
    // restarted the sequence.
    unsigned runs = 0;
};

} // namespace engine
