#include "engine/action/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // An action runs once, on one target: running it again (a path restarting itself from its
    // own last call) starts it over instead of stepping it twice a frame.
    if (auto running = entries.find(action->getOriginalTarget()); running != entries.end()) {
        auto& actions = running->second.actions;
        if (std::find(actions.begin(), actions.end(), action) != actions.end()) {
            if (running->first == target) {
                action->startWithTarget(target);
                return;
            }
            removeAction(action);
        }
    }
    auto [it, inserted] = entries.try_emplace(target);
    if (inserted) {
        targetOrder.push_back({target, &it->second});
    }
    if (it->second.actions.empty()) {
        it->second.paused = paused;
    }
    it->second.actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    auto it = entries.find(action->getOriginalTarget());
    if (it == entries.end()) {
        return;
    }
    auto& actions = it->second.actions;
    auto found = std::find(actions.begin(), actions.end(), action);
    if (found != actions.end()) {
        RefPtr<Action> keep = *found;
        actions.erase(found);
        emptied = emptied || actions.empty();
        keep->stop();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = entries.find(target);
    if (it == entries.end()) {
        return;
    }
    std::vector<RefPtr<Action>> removed;
    removed.swap(it->second.actions);
    emptied = true;
    for (auto& action : removed) {
        action->stop();
    }
    if (!updating) {
        forgetEmptyTargets();
    }
}

void ActionManager::removeAllActions() {
    for (const Slot& slot : std::vector<Slot>(targetOrder)) {
        removeAllActionsFromTarget(slot.target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = entries.find(target);
    if (it == entries.end()) {
        return nullptr;
    }
    for (const auto& action : it->second.actions) {
        if (action->getTag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = entries.find(target);
    return it == entries.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto it = entries.find(target);
    if (it != entries.end()) {
        it->second.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    auto it = entries.find(target);
    if (it != entries.end()) {
        it->second.paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = entries.find(target);
    return it != entries.end() && it->second.paused;
}

void ActionManager::update(double dt) {
    updating = true;
    // Targets and actions added during this loop wait for the next frame; removed ones are
    // skipped because each step checks that its action still runs. No entry is erased while
    // updating and the target order only grows at its end, so the targets of this frame are
    // its first `count`, and the reference to a target's entry stays good through its
    // actions' calls. The action snapshot is kept between frames so that a frame allocates
    // nothing.
    const std::size_t count = targetOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: an action that adds a new target may move the order's storage.
        const Slot slot = targetOrder[i];
        Entry& entry = *slot.entry;
        if (entry.paused || entry.actions.empty()) {
            continue;
        }
        Node* target = slot.target;
        RefPtr<Node> keepTarget(target);
        if (entry.actions.size() == 1) {
            // Most targets run one action (a bullet its blink): nothing can have changed the
            // entry yet, so the snapshot below would hold just this action.
            RefPtr<Action> action = entry.actions.front();
            action->step(dt);
            if (action->isDone()) {
                removeAction(action.get());
            }
            continue;
        }
        actionsSnapshot.assign(entry.actions.begin(), entry.actions.end());
        for (const RefPtr<Action>& action : actionsSnapshot) {
            if (entry.paused) {
                break;
            }
            if (std::find(entry.actions.begin(), entry.actions.end(), action) ==
                entry.actions.end()) {
                continue;
            }
            action->step(dt);
            if (action->isDone()) {
                removeAction(action.get());
            }
        }
    }
    actionsSnapshot.clear();
    updating = false;
    if (emptied) {
        forgetEmptyTargets();
    }
}

void ActionManager::forgetEmptyTargets() {
    emptied = false;
    std::erase_if(targetOrder, [&](const Slot& slot) {
        if (!slot.entry->actions.empty()) {
            return false;
        }
        entries.erase(slot.target);
        return true;
    });
}

} // namespace engine
