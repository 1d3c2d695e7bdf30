/*
 * Holds a callable and runs it on execute; clones and reverses get a copy of it.
 */
#include "engine/action/CallFunc.h"

#include "engine/base/Create.h"

namespace engine {

CallFunc::CallFunc(std::function<void()> f) : function(std::move(f)) {}

CallFunc* CallFunc::create(std::function<void()> function) {
    return created(new CallFunc(std::move(function)));
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so one is skipped.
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
