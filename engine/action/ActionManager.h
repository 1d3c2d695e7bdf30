#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Steps every running action once per frame, target by target in the order the targets
// first received an action, and each target's actions in the order they were run.
// Actions may be added or removed, and targets removed from the tree, from inside a step.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(double dt);

private:
    struct Entry {
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    void forgetEmptyTargets();

    std::unordered_map<const Node*, Entry> entries;
    std::vector<Node*> targetOrder;
    bool updating = false;
};

} // namespace engine
