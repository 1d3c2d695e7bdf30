/*
 * Keeps an inner action running by stopping and restarting it whenever it is done, passing unused
 * time on within the tick. Control leaves the loop when a pass needs more time, when a pass used
 * almost none, or when the run counter shows that the repeat was stopped or restarted from inside.
 */
#include "engine/action/RepeatForever.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner(action) {}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever::create: no action to repeat");
        return nullptr;
    }
    return created(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    ++runs;
    inner->startWithTarget(t);
}

void RepeatForever::stop() {
    ++runs;
    if (target) {
        inner->stop();
    }
    Action::stop();
}

double RepeatForever::step(double dt) {
    if (!target) {
        return dt;
    }
    const unsigned run = runs;
    for (;;) {
        const double unused = inner->step(dt);
        // Checked before isDone, since restarting the inner action here would revive a repeat that
        // was just stopped.
        if (runs != run) {
            return 0.0;
        }
        if (!inner->isDone()) {
            return 0.0;
        }
        inner->stop();
        inner->startWithTarget(target);
        // A pass that used (next to) none of the tick would come round again at once, for
        // ever; the next pass waits for the next tick.
        if (dt - unused < ActionInterval::kTimeEpsilon) {
            return 0.0;
        }
        // With a 0.25 s action, a 0.6 s tick runs two full passes and puts 0.1 s into a third.
        dt = unused;
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = inner->reverse();
    if (!back) {
        log("RepeatForever::reverse: the repeated action cannot be reversed");
        return nullptr;
    }
    return create(back);
}

} // namespace engine
