#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ActionRunner.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Steps every running action once per frame, target by target in the order the targets
// first received an action, and each target's actions in the order they were run.
// Actions may be added or removed, and targets removed from the tree, from inside a step.
// An action runs on one target at a time: adding one that already runs restarts it.
// Nodes reach it only as their ActionRunner.
class ActionManager final : public ActionRunner {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const override;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const override;

    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    bool isTargetPaused(const Node* target) const;

    void update(double dt);

private:
    struct Entry {
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    void forgetEmptyTargets();

    // A target and its entry; entries keep their address until they are erased, which never
    // happens while updating.
    struct Slot {
        Node* target;
        Entry* entry;
    };

    std::unordered_map<const Node*, Entry> entries;
    std::vector<Slot> targetOrder;
    std::vector<RefPtr<Action>> actionsSnapshot;
    bool updating = false;
    // Some target has run out of actions since its entry was last tidied away.
    bool emptied = false;
};

} // namespace engine
