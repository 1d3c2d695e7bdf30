/*
 * Drives an inner action through a counted number of passes, starting and stopping it around each
 * one. Time left over from a pass flows into the next, and the run counter tells step when a call
 * it made has ended or restarted the repeat.
 */
#include "engine/action/Repeat.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Repeat::Repeat(FiniteTimeAction* action, unsigned n)
    : ActionInterval(action->getDuration() * n), inner(action), times(n) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create: no action to repeat");
        return nullptr;
    }
    return created(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    ++runs;
    passes = 0;
    if (times > 0) {
        inner->startWithTarget(t);
    }
}

void Repeat::stop() {
    ++runs;
    // A pass is under way only while passes is below times; setting them equal below keeps a
    // second stop from reaching the inner action again.
    if (passes < times && target) {
        inner->stop();
    }
    passes = times;
    ActionInterval::stop();
}

double Repeat::step(double dt) {
    if (done) {
        return dt;
    }
    const unsigned run = runs;
    elapsed = std::min(elapsed + dt, duration);
    while (passes < times) {
        const double unused = inner->step(dt);
        // The pass count now belongs to another run, so nothing more may be touched.
        if (runs != run) {
            return 0.0;
        }
        if (!inner->isDone()) {
            return 0.0;
        }
        inner->stop();
        if (++passes < times) {
            inner->startWithTarget(target);
        }
        // With a 0.5 s action and a 0.7 s tick, the second pass gets 0.2 s.
        dt = unused;
    }
    done = true;
    elapsed = duration;
    return dt;
}

void Repeat::update(double t) {
    const double goal = std::clamp(t, 0.0, 1.0) * duration;
    // At t >= 1 a step is made even with no time left, so that passes of zero duration still run.
    if (!done && (goal > elapsed || t >= 1.0)) {
        step(std::max(0.0, goal - elapsed));
    }
}

Repeat* Repeat::clone() const {
    return create(inner->clone(), times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner->reverse();
    if (!back) {
        log("Repeat::reverse: the repeated action cannot be reversed");
        return nullptr;
    }
    return create(back, times);
}

} // namespace engine
