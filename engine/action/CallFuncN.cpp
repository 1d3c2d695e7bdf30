/*
 * Holds a callable and passes it the action's current target on each execute, so one callable can
 * serve clones run on different nodes.
 */
#include "engine/action/CallFuncN.h"

namespace engine {

CallFuncN::CallFuncN(std::function<void(Node*)> f) : function(std::move(f)) {}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN(std::move(function));
    action->autorelease();
    return action;
}

void CallFuncN::execute() {
    // An empty std::function would throw when called.
    if (function) {
        function(target);
    }
}

CallFuncN* CallFuncN::clone() const {
    return create(function);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

} // namespace engine
