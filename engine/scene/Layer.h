#pragma once

#include "engine/input/KeypadListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-screen node that can take touches and the remote-control keys while it runs: it
// registers itself with the dispatchers on enter (when enabled) and leaves them on exit.
// The handlers and the touch modes are the listeners' (engine/input/TouchListener.h,
// engine/input/KeypadListener.h); a layer overrides the ones it needs.
class Layer : public Node, public TouchListener, public KeypadListener {
public:
    static Layer* create();
    ~Layer() override;
    // Covers the design area: content size = the design size the director installed (its win
    // size), anchor (0, 0).
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const override { return touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const override { return touchPriority; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled; }

    // Listening while it runs; kept alive around every call as the node it is.
    bool isListening() const override { return isRunning(); }
    Ref& listenerOwner() override { return *this; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    // Registers with the dispatchers what is enabled while `live`, unregisters the rest.
    void updateRegistration(bool live);

    bool touchEnabled = false;
    bool keypadEnabled = false;
    TouchMode touchMode = TouchMode::AllAtOnce;
    int touchPriority = 0;
    bool touchRegistered = false;
    bool keypadRegistered = false;
};

} // namespace engine
