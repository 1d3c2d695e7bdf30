#pragma once

#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class Ref;

// How a listener takes touches.
//  - AllAtOnce: receives every touch that no one-by-one listener claimed, as the set of the event.
//  - OneByOne: is asked first, in priority order (lower number first); returning true from
//    onTouchBegan claims that touch, and its later events go to this listener only.
enum class TouchMode { AllAtOnce, OneByOne };

// What the touch dispatcher hands touches to. Layers implement it; the dispatcher knows nothing
// else of them, so input sits below the scene graph.
class TouchListener {
public:
    // Read at every event, so a change takes effect at the next one.
    virtual TouchMode getTouchMode() const = 0;
    virtual int getTouchPriority() const = 0;
    // A registered listener that is not listening now (a layer off stage) is skipped.
    virtual bool isListening() const = 0;
    // The object kept alive around each call, so a handler may release its own listener.
    virtual Ref& listenerOwner() = 0;

    // AllAtOnce touches.
    virtual void onTouchesBegan(const std::vector<Touch>& /*touches*/) {}
    virtual void onTouchesMoved(const std::vector<Touch>& /*touches*/) {}
    virtual void onTouchesEnded(const std::vector<Touch>& /*touches*/) {}
    virtual void onTouchesCancelled(const std::vector<Touch>& /*touches*/) {}

    // OneByOne touches.
    virtual bool onTouchBegan(const Touch& /*touch*/) { return false; }
    virtual void onTouchMoved(const Touch& /*touch*/) {}
    virtual void onTouchEnded(const Touch& /*touch*/) {}
    virtual void onTouchCancelled(const Touch& /*touch*/) {}

protected:
    TouchListener() = default;
    TouchListener(const TouchListener&) = default;
    TouchListener& operator=(const TouchListener&) = default;
    ~TouchListener() = default;
};

} // namespace engine
