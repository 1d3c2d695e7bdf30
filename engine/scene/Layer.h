#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// How a layer takes touches.
//  - AllAtOnce: receives every touch that no one-by-one layer claimed, as the set of the event.
//  - OneByOne: is asked first, in priority order (lower number first); returning true from
//    onTouchBegan claims that touch, and its later events go to this layer only.
enum class TouchMode { AllAtOnce, OneByOne };

// A full-screen node that can take touches and the remote-control keys while it runs.
class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    // Covers the design area: content size = the director's win size, anchor (0, 0).
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled; }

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

    // Remote-control keys. Arrow codes: pressed 5 left, 6 up, 7 right, 8 down;
    // released 9 left, 10 up, 11 right, 12 down.
    virtual void onArrowPressed(int /*code*/) {}
    virtual void onArrowReleased(int /*code*/) {}
    virtual void onCenterPressed() {}
    virtual void onEnterPressed() {}
    virtual void onBackPressed() {}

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
