#pragma once

#include "engine/action/Action.h"

#include <functional>

namespace engine {

// Calls a function once, taking no time. The function may stop this action, stop other
// actions or remove the target from the tree.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    void execute() override;
    CallFunc* clone() const override;
    // A call happens at one instant, so backwards it is the same call.
    CallFunc* reverse() const override;

private:
    explicit CallFunc(std::function<void()> function);

    std::function<void()> function;
};

} // namespace engine
