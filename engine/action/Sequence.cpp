/*
 * Chains parts by handing leftover time along: step gives the current part the tick and, when that
 * part finishes, starts the next one with the time it did not use. update turns a progress into
 * such a step, so both routes share one path. startWithTarget must run before either, as it starts
 * the first part.
 */
#include "engine/action/Sequence.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> parts) : actions(std::move(parts)) {
    for (const auto& action : actions) {
        duration += action->getDuration();
    }
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
    return fromParts(parts);
}

Sequence* Sequence::fromParts(std::span<FiniteTimeAction* const> parts) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    kept.reserve(parts.size());
    for (FiniteTimeAction* action : parts) {
        if (action) {
            kept.emplace_back(action);
        } else {
            log("Sequence::create: a missing action is left out");
        }
    }
    return created(new Sequence(std::move(kept)));
}

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    ++runs;
    current = 0;
    if (!actions.empty()) {
        actions.front()->startWithTarget(t);
    }
}

void Sequence::stop() {
    ++runs;
    if (current < actions.size() && target) {
        actions[current]->stop();
    }
    // Past the end, so a second stop finds no part to stop again.
    current = actions.size();
    ActionInterval::stop();
}

double Sequence::step(double dt) {
    if (done) {
        return dt;
    }
    const unsigned run = runs;
    elapsed = std::min(elapsed + dt, duration);
    while (current < actions.size()) {
        FiniteTimeAction* action = actions[current].get();
        const double unused = action->step(dt);
        // After a restart inside the part's step, current already belongs to the new run;
        // advancing it would skip a part.
        if (runs != run) {
            return 0.0;
        }
        if (!action->isDone()) {
            return 0.0;
        }
        action->stop();
        ++current;
        if (current < actions.size()) {
            actions[current]->startWithTarget(target);
        }
        // With parts of 1 s and 2 s, a first tick of 1.5 s leaves 0.5 s for the second part.
        dt = unused;
    }
    done = true;
    elapsed = duration;
    return dt;
}

void Sequence::update(double t) {
    const double goal = std::clamp(t, 0.0, 1.0) * duration;
    // At t = 1 a step runs even with no time to add, so a sequence of zero duration still carries
    // out its parts.
    if (!done && (goal > elapsed || t >= 1.0)) {
        step(std::max(0.0, goal - elapsed));
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            log("Sequence::reverse: a part of the sequence cannot be reversed");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace engine
