/*
 * Hands the same tick to every unfinished part and is done when none is left running. step stops
 * each part as it finishes and works out how much of the tick remains unused; update turns a
 * progress into such a step. reverse builds on Sequence to put a delay in front of the shorter
 * parts.
 */
#include "engine/action/Spawn.h"

#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> parts) : actions(std::move(parts)) {
    for (const auto& action : actions) {
        duration = std::max(duration, action->getDuration());
    }
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : parts) {
        if (action) {
            kept.emplace_back(action);
        } else {
            log("Spawn::create: a missing action is left out");
        }
    }
    return created(new Spawn(std::move(kept)));
}

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    ++runs;
    for (auto& action : actions) {
        action->startWithTarget(t);
    }
}

void Spawn::stop() {
    ++runs;
    if (target) {
        for (auto& action : actions) {
            // Finished parts were already stopped by step.
            if (!action->isDone()) {
                action->stop();
            }
        }
    }
    ActionInterval::stop();
}

double Spawn::step(double dt) {
    if (done) {
        return dt;
    }
    const unsigned run = runs;
    elapsed = std::min(elapsed + dt, duration);
    // The tick's time used by the part that took the most of it.
    double used = 0.0;
    bool allDone = true;
    for (auto& action : actions) {
        if (action->isDone()) {
            continue;
        }
        const double unused = action->step(dt);
        // A part's step may have stopped or restarted the whole spawn; going on would give parts
        // of the new run the old tick.
        if (runs != run) {
            return 0.0;
        }
        if (action->isDone()) {
            action->stop();
            // Parts of 1 s and 2 s given a 2.5 s tick leave 1.5 s and 0.5 s, so used grows to 2 s
            // and 0.5 s is returned.
            used = std::max(used, dt - unused);
        } else {
            allDone = false;
            used = dt;
        }
    }
    if (!allDone) {
        return 0.0;
    }
    done = true;
    elapsed = duration;
    return std::max(0.0, dt - used);
}

void Spawn::update(double t) {
    const double goal = std::clamp(t, 0.0, 1.0) * duration;
    // At t = 1 the step runs even with no time to add, so parts of zero duration finish too.
    if (!done && (goal > elapsed || t >= 1.0)) {
        step(std::max(0.0, goal - elapsed));
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) {
            log("Spawn::reverse: a part of the spawn cannot be reversed");
            return nullptr;
        }
        const double wait = duration - action->getDuration();
        // In a spawn of 3 s, a part of 1 s gets a 2 s wait in front of its reverse.
        if (wait > kTimeEpsilon) {
            back = Sequence::create(DelayTime::create(wait), back);
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace engine
