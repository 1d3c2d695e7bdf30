/*
 * Keeps observers in the order they were added and, within the post call itself, runs the
 * callbacks whose name matches. Callbacks may add or remove observers, themselves included, while
 * a post is running.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>
#include <memory>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name,
                                     Callback callback) {
    observers.push_back(std::make_shared<Observer>(Observer{owner, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(observers, [&](const std::shared_ptr<Observer>& o) {
        bool match = o->owner == owner && o->name == name;
        if (match) {
            o->removed = true;
        }
        return match;
    });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    std::erase_if(observers, [&](const std::shared_ptr<Observer>& o) {
        bool match = o->owner == owner;
        if (match) {
            o->removed = true;
        }
        return match;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The copied pointers keep the loop valid and each callback alive while the list changes. An
    // observer added meanwhile waits for the next post; one removed is skipped, as its flag is
    // shared with the copy.
    auto snapshot = observers;
    for (const auto& observer : snapshot) {
        if (!observer->removed && observer->name == name) {
            observer->callback(object);
        }
    }
}

} // namespace engine
