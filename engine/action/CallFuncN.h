#pragma once

#include "engine/action/Action.h"

#include <functional>

namespace engine {

// Calls a function once with the node that runs the action, taking no time. The function may
// stop this action, stop other actions or remove the node from the tree.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

    void execute() override;
    CallFuncN* clone() const override;
    // A call happens at one instant, so backwards it is the same call.
    CallFuncN* reverse() const override;

private:
    explicit CallFuncN(std::function<void(Node*)> function);

    std::function<void(Node*)> function;
};

} // namespace engine
