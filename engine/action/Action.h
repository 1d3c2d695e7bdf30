#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// A timed change applied to a node by the ActionManager.
//
// Timing is exact: every tick adds the frame time to the action's elapsed time, starting
// with the first tick after `runAction`; an action of duration d finishes on the first tick
// at which its elapsed time reaches d (to within a microsecond) and leaves its exact end state.
// `step` returns the part of dt the action did not use, so a Sequence hands the remainder of a
// finished step on to the next action in the same tick.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is removed. Resets the target.
    virtual void stop();
    // Advances the action by dt seconds and returns the unused part of dt.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh copy with the same parameters, not started.
    virtual Action* clone() const = 0;
    // The action that undoes this one, where that makes sense; null otherwise.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target; }
    Node* getOriginalTarget() const { return originalTarget; }
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }

protected:
    Node* target = nullptr;
    Node* originalTarget = nullptr;
    int tag = kInvalidTag;
};

// An action with a duration (0 for instant ones). Only these can be parts of a Sequence,
// Spawn or Repeat, so their copies and reverses stay finite too.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    double duration = 0.0;
};

// Changes its target over `duration`; subclasses implement update(t) for t in [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr double kTimeEpsilon = 1e-6;

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done; }
    double getElapsed() const { return elapsed; }

    // Progress at t in [0, 1]; update(1) must leave the exact end state.
    virtual void update(double t) = 0;

protected:
    explicit ActionInterval(double d = 0.0) { duration = d < 0.0 ? 0.0 : d; }
    double elapsed = 0.0;
    bool done = false;
};

// Happens at once, on its first tick, using none of the tick's time.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done; }

    virtual void execute() = 0;

protected:
    bool done = false;
};

} // namespace engine
