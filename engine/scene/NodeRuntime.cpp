#include "engine/scene/NodeRuntime.h"

#include "engine/base/Log.h"

#include <string>

namespace engine {

namespace {

// Set once by the director and never destroyed with it (the director outlives every node),
// so nodes released during static destruction still find their scheduler.
constinit NodeRuntime* current = nullptr;

} // namespace

NodeRuntime::NodeRuntime(Scheduler& scheduler_, ActionRunner& actions_, Size designSize_)
    : scheduler(scheduler_), actions(actions_), designSize(designSize_) {}

NodeRuntime* NodeRuntime::installed() { return current; }

NodeRuntime* NodeRuntime::install(NodeRuntime* runtime) {
    NodeRuntime* previous = current;
    current = runtime;
    return previous;
}

NodeRuntime* NodeRuntime::required(const char* user) {
    if (!current) {
        const std::string message =
            std::string(user) + " needs the NodeRuntime, and none is installed (make the "
                                "director before any node)";
        ENGINE_ASSERT_LOG(message.c_str());
    }
    return current;
}

Size NodeRuntime::currentDesignSize(const char* user) {
    NodeRuntime* runtime = required(user);
    return runtime ? runtime->designSize : Size{};
}

} // namespace engine
