#pragma once

#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <string>

namespace engine::ui {

// What a touch listener is told. The numbers are part of the game's contract: handlers play the
// button sound on Began (0) and act on Ended (2).
enum class TouchEventType : int { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// The four focus neighbours of a widget, for the remote control's arrow keys.
enum class FocusDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };

// Base of every widget: a node that can take touches and the remote-control focus.
//
// A touch that begins on a widget belongs to it until it ends: the widget reports Began, Moved for
// every move, and Ended when the finger is lifted over it, or Cancelled when it is lifted elsewhere
// (or the widget stopped taking touches meanwhile). Hidden widgets, and widgets whose touch is off
// or that are disabled, take no touch themselves; the touch goes on to what lies below them (their
// touchable children still take it).
class Widget : public Node {
public:
    using TouchEventListener = std::function<void(Ref* sender, TouchEventType type)>;

    // Remote mode of a slider that changes its percent with the left and right keys.
    static constexpr int kRemoteModeAdjust = 2;

    static Widget* create();
    bool init() override;

    // ---- Touch ----
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    // A disabled widget takes no touch and no press; buttons show their disabled picture.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    // Replaces the listener; an empty function removes it.
    void addTouchEventListener(TouchEventListener listener);

    // The widget and every ancestor are visible.
    bool isShownInTree() const;
    // The widget takes touches and key presses right now.
    bool isInteractive() const;
    // Between Began and Ended/Cancelled, while the touch is over the widget.
    bool isPressed() const { return pressed; }

    // The point (design coordinates) lies on the widget's content rectangle, through every
    // position, anchor, scale and rotation on the way from the screen.
    virtual bool hitTest(Vec2 worldPoint) const;
    // hitTest, and inside every clipping ancestor.
    bool isHit(Vec2 worldPoint) const;
    // Children are drawn and touched only inside this widget's rectangle.
    virtual bool clipsChildren() const { return false; }

    // ---- Look-up ----
    // A direct child widget with that name; null when there is none.
    Widget* getChildWidgetByName(const std::string& name) const;
    // The first widget of that name in this subtree (this widget included), depth first.
    Widget* findWidgetByName(const std::string& name);
    // The first widget of that name anywhere under `root` (root included if it is a widget).
    static Widget* seekByName(Node* root, const std::string& name);

    // ---- Focus ----
    // Neighbours are kept by name and looked up when an arrow is pressed, so a neighbour that
    // leaves the tree is simply not found.
    void setFocusNeighbour(FocusDirection direction, const std::string& name);
    void setFocusNeighbour(FocusDirection direction, Widget* neighbour);
    const std::string& getFocusNeighbour(FocusDirection direction) const;
    // 0: arrows move the focus away. kRemoteModeAdjust: a focused slider takes left/right itself.
    void setRemoteMode(int mode) { remoteMode = mode; }
    int getRemoteMode() const { return remoteMode; }

    // ---- Touch entry points (the widget layer drives these) ----
    void touchBegan(Vec2 worldPoint);
    void touchMoved(Vec2 worldPoint);
    void touchEnded(Vec2 worldPoint);
    void touchCancelled();
    // The remote's enter/centre on the focused widget: Began then Ended, as a tap would.
    void pressByKey();
    // A remote arrow while the widget has the focus; true when the widget used it.
    virtual bool onFocusArrow(FocusDirection /*direction*/) { return false; }

    // A scrolling container asked about touches that began on one of its descendants; it may
    // take the touch over once it is clearly a swipe.
    virtual bool interceptsTouches() const { return false; }
    virtual bool shouldInterceptTouch(Vec2 /*startPoint*/, Vec2 /*worldPoint*/) const {
        return false;
    }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               const Color4B& parentDisplayed) override;

protected:
    Widget() = default;

    // Hooks for the kinds of widgets.
    virtual void onPressStateChanged(bool /*isPressed*/) {}
    virtual void onTouchDown(Vec2 /*worldPoint*/) {}
    virtual void onTouchDrag(Vec2 /*worldPoint*/) {}
    // `tapped`: the touch was lifted over the widget (or the widget was pressed by key).
    virtual void onTouchUp(Vec2 /*worldPoint*/, bool /*tapped*/) {}
    virtual void onTapped() {}

    void emitTouchEvent(TouchEventType type);
    void setPressed(bool isPressed);

private:
    TouchEventListener touchListener;
    std::array<std::string, 4> focusNeighbours;
    Vec2 lastTouchPoint;
    int remoteMode = 0;
    bool touchEnabled = false;
    bool enabled = true;
    bool pressed = false;
    bool touching = false;
};

} // namespace engine::ui
