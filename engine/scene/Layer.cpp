#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/NodeRuntime.h"

namespace engine {

Layer* Layer::create() {
    return created(new Layer(), &Layer::init);
}

Layer::~Layer() {
    updateRegistration(false);
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(NodeRuntime::currentDesignSize("Layer::init"));
    setAnchorPoint(Vec2{0.0f, 0.0f});
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    touchEnabled = enabled;
    updateRegistration(isRunning());
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode) {
        return;
    }
    touchMode = mode;
    // A layer that changes how it takes touches starts over: it gives up the touches it held.
    if (touchRegistered) {
        TouchDispatcher::getInstance().removeLayer(this);
        TouchDispatcher::getInstance().addLayer(this);
    }
}

// The dispatcher reads the priority at every event, so a change takes effect at the next one.
void Layer::setTouchPriority(int priority) {
    touchPriority = priority;
}

void Layer::setKeypadEnabled(bool enabled) {
    keypadEnabled = enabled;
    updateRegistration(isRunning());
}

void Layer::onEnter() {
    // Registering before the children enter hands keys to a parent layer before its child
    // layers, in tree order.
    updateRegistration(true);
    Node::onEnter();
}

void Layer::onExit() {
    updateRegistration(false);
    Node::onExit();
}

void Layer::updateRegistration(bool live) {
    const bool wantTouch = live && touchEnabled;
    if (wantTouch != touchRegistered) {
        touchRegistered = wantTouch;
        if (wantTouch) {
            TouchDispatcher::getInstance().addLayer(this);
        } else {
            TouchDispatcher::getInstance().removeLayer(this);
        }
    }
    const bool wantKeypad = live && keypadEnabled;
    if (wantKeypad != keypadRegistered) {
        keypadRegistered = wantKeypad;
        if (wantKeypad) {
            KeypadDispatcher::getInstance().addLayer(this);
        } else {
            KeypadDispatcher::getInstance().removeLayer(this);
        }
    }
}

} // namespace engine
