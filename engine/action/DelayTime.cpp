#include "engine/action/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime::DelayTime(double d) : ActionInterval(d) {}

DelayTime* DelayTime::create(double duration) {
    return created(new DelayTime(duration));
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
