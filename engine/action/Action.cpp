/*
 * Keeps an action's target, elapsed time and done flag, and works out how much of each tick it
 * used.
 */
#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* t) {
    originalTarget = t;
    target = t;
}

void Action::stop() { target = nullptr; }

void ActionInterval::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    elapsed = 0.0;
    done = false;
}

double ActionInterval::step(double dt) {
    if (done) {
        return dt;
    }
    elapsed += dt;
    if (elapsed + kTimeEpsilon >= duration) {
        // With duration 0.5 and 0.4 elapsed, a step of 0.25 returns 0.15.
        double unused = elapsed > duration ? elapsed - duration : 0.0;
        elapsed = duration;
        done = true;
        update(1.0);
        return unused;
    }
    update(duration > 0.0 ? elapsed / duration : 1.0);
    return 0.0;
}

void ActionInstant::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    done = false;
}

double ActionInstant::step(double dt) {
    if (!done) {
        // Set before execute, so a restart made inside it is not overwritten.
        done = true;
        execute();
    }
    return dt;
}

} // namespace engine
