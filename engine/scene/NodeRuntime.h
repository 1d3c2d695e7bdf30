#pragma once

#include "engine/base/Size.h"

namespace engine {

class ActionRunner;
class Scheduler;

// What nodes use of the engine that runs them: the scheduler for their timers, the action runner
// for their actions and the design size that scenes and layers cover.
//
// The director makes one, installs it when it is made (the hosts make the director before any
// node) and keeps its design size in it, so nodes never reach up to the director. With nothing
// installed, a node asked to start a timer or an action, or a scene or layer that needs the
// design size, writes an assertion log line and goes on without it (a zero size); stopping,
// pausing and looking up are quiet then, since nothing can be running.
class NodeRuntime {
public:
    NodeRuntime(Scheduler& scheduler, ActionRunner& actions, Size designSize);
    NodeRuntime(const NodeRuntime&) = delete;
    NodeRuntime& operator=(const NodeRuntime&) = delete;

    Scheduler& getScheduler() const { return scheduler; }
    ActionRunner& getActionRunner() const { return actions; }
    Size getDesignSize() const { return designSize; }
    void setDesignSize(Size size) { designSize = size; }

    // The runtime nodes use now; null while none is installed.
    static NodeRuntime* installed();
    // The same for a caller that cannot do its job without one: with none installed, an
    // assertion log line naming `user` ("Node::runAction").
    static NodeRuntime* required(const char* user);
    // Makes `runtime` the one nodes use (null: none) and returns the one it replaces.
    static NodeRuntime* install(NodeRuntime* runtime);
    // The installed runtime's design size; with none, the log line of required() and a zero
    // size.
    static Size currentDesignSize(const char* user);

private:
    Scheduler& scheduler;
    ActionRunner& actions;
    Size designSize;
};

} // namespace engine
