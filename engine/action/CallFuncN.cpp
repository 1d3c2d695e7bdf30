/*
 * Hands the action's target to a stored callable, reading the target at the moment of the call.
 */
#include "engine/action/CallFuncN.h"

#include "engine/base/Create.h"

namespace engine {

CallFuncN::CallFuncN(std::function<void(Node*)> f) : function(std::move(f)) {}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return created(new CallFuncN(std::move(function)));
}

void CallFuncN::execute() {
    // An empty std::function would throw if called.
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
