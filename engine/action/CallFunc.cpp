/*
 * Wraps a callable as an action; clone and reverse each copy the callable into a new autoreleased
 * one.
 */
#include "engine/action/CallFunc.h"

namespace engine {

CallFunc::CallFunc(std::function<void()> f) : function(std::move(f)) {}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (function) {
        function();
    }
}

CallFunc* CallFunc::clone() const {
    return create(function);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

} // namespace engine
