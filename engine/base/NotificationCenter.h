#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications posted to whoever listens, in the order they started listening.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    // Observers added or removed by a callback take effect from the next post.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers;
};

} // namespace engine
