#pragma once

#include <cstddef>

namespace engine {

class Action;
class Node;

// What a node needs to start, stop, find and pause its actions. The actions themselves live
// above the nodes (they move and fade them), so a node only knows this interface; the action
// manager implements it and the director hands it to the nodes through their NodeRuntime.
class ActionRunner {
public:
    virtual ~ActionRunner() = default;

    // Starts `action` on `target`; a paused one waits until the target is resumed.
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual std::size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;

    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

protected:
    ActionRunner() = default;
    ActionRunner(const ActionRunner&) = default;
    ActionRunner& operator=(const ActionRunner&) = default;
};

} // namespace engine
