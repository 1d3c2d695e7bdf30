#include "engine/action/DelayTime.h"

namespace engine {

DelayTime::DelayTime(double d) : ActionInterval(d) {}

DelayTime* DelayTime::create(double duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

// Waiting changes nothing on the target.
void DelayTime::update(double /*t*/) {}

DelayTime* DelayTime::clone() const {
    return create(duration);
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

} // namespace engine
