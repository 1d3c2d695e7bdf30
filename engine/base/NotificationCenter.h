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
    // An observer added by a callback hears from the next post on; one removed by a callback
    // hears nothing more, not even later in the same post.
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
