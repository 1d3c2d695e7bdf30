/*
 * Turns the touch calls made on a widget into a press state, subclass hooks and listener events,
 * and answers the visibility and geometry questions that decide where a touch lands. A touch opens
 * with touchBegan and closes with touchEnded or touchCancelled; the `touching` flag makes moves
 * and ends do nothing when no touch is open. The press state changes first, then the hooks run,
 * then the listener. Search by name, focus neighbours and clipped drawing complete the class.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ClippingRenderer.h"

namespace engine::ui {

Widget* Widget::create() {
    return created(new Widget(), &Widget::init);
}

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// ---- Touch ----

void Widget::setTouchEnabled(bool isEnabled) {
    touchEnabled = isEnabled;
}

void Widget::setEnabled(bool isEnabled) {
    enabled = isEnabled;
    if (!enabled) {
        // Disabling in mid-touch drops the press at once but leaves `touching` set, so the touch
        // still closes: touchEnded then finds the widget not interactive and reports Cancelled.
        setPressed(false);
    }
}

void Widget::addTouchEventListener(TouchEventListener listener) {
    touchListener = std::move(listener);
}

bool Widget::isShownInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::isInteractive() const {
    return touchEnabled && enabled && isShownInTree();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    // The bounds test below includes its edges, so without this a 0 x 0 widget would still be hit
    // at exactly (0, 0).
    if (size.width <= 0.0f || size.height <= 0.0f) {
        return false;
    }
    const Vec2 p = convertToNodeSpace(worldPoint);
    return p.x >= 0.0f && p.x <= size.width && p.y >= 0.0f && p.y <= size.height;
}

bool Widget::isHit(Vec2 worldPoint) const {
    if (!hitTest(worldPoint)) {
        return false;
    }
    // A row scrolled half out of a clipping list still passes its own hitTest there; the walk up
    // rejects the part that the list hides.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

void Widget::setPressed(bool isPressed) {
    // The hook runs only on a change, so a long drag inside the widget does not call it for every
    // move.
    if (pressed != isPressed) {
        pressed = isPressed;
        onPressStateChanged(pressed);
    }
}

void Widget::emitTouchEvent(TouchEventType type) {
    if (touchListener) {
        // The listener may drop the last other reference to this widget (closing its panel);
        // keep both the widget and the listener alive until it returns.
        RefPtr<Widget> keep(this);
        // Calling a copy also lets the listener replace itself through addTouchEventListener while
        // it runs.
        TouchEventListener listener = touchListener;
        listener(this, type);
    }
}

void Widget::touchBegan(Vec2 worldPoint) {
    // Held for the whole method, because the guard in emitTouchEvent does not cover the hooks that
    // run before it.
    RefPtr<Widget> keep(this);
    touching = true;
    lastTouchPoint = worldPoint;
    setPressed(true);
    onTouchDown(worldPoint);
    emitTouchEvent(TouchEventType::Began);
}

void Widget::touchMoved(Vec2 worldPoint) {
    if (!touching) {
        return;
    }
    RefPtr<Widget> keep(this);
    lastTouchPoint = worldPoint;
    // The press follows the finger: it is lost when the finger slides off and comes back when it
    // returns. Moved is reported either way.
    setPressed(isInteractive() && isHit(worldPoint));
    onTouchDrag(worldPoint);
    emitTouchEvent(TouchEventType::Moved);
}

void Widget::touchEnded(Vec2 worldPoint) {
    if (!touching) {
        return;
    }
    RefPtr<Widget> keep(this);
    // Cleared before any hook or listener runs, so an end or cancel called from one of them
    // returns at once instead of reporting the end twice.
    touching = false;
    lastTouchPoint = worldPoint;
    // Settled before the hooks, which could hide or disable the widget and change the answer.
    const bool tapped = isInteractive() && isHit(worldPoint);
    setPressed(false);
    onTouchUp(worldPoint, tapped);
    if (tapped) {
        onTapped();
        emitTouchEvent(TouchEventType::Ended);
    } else {
        emitTouchEvent(TouchEventType::Cancelled);
    }
}

void Widget::touchCancelled() {
    if (!touching) {
        return;
    }
    RefPtr<Widget> keep(this);
    touching = false;
    setPressed(false);
    // A cancel brings no point of its own, so the hook gets the last one seen.
    onTouchUp(lastTouchPoint, false);
    emitTouchEvent(TouchEventType::Cancelled);
}

// Makes no check of its own, so the caller must test isInteractive first. `touching` and the
// onTouchDown and onTouchUp hooks are left out: only the press state, onTapped and the listener
// take part.
void Widget::pressByKey() {
    RefPtr<Widget> keep(this);
    setPressed(true);
    emitTouchEvent(TouchEventType::Began);
    setPressed(false);
    onTapped();
    emitTouchEvent(TouchEventType::Ended);
}

// ---- Look-up ----

Widget* Widget::getChildWidgetByName(const std::string& childName) const {
    for (Node* child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->getName() == childName) {
            return widget;
        }
    }
    return nullptr;
}

Widget* Widget::findWidgetByName(const std::string& widgetName) {
    return seekByName(this, widgetName);
}

Widget* Widget::seekByName(Node* root, const std::string& widgetName) {
    if (!root) {
        return nullptr;
    }
    if (auto* widget = dynamic_cast<Widget*>(root); widget && widget->getName() == widgetName) {
        return widget;
    }
    // Each child's subtree is finished before the next child, so with duplicate names a match deep
    // in the first child wins over the second child itself.
    for (Node* child : root->getChildren()) {
        if (Widget* found = seekByName(child, widgetName)) {
            return found;
        }
    }
    return nullptr;
}

// ---- Focus ----

void Widget::setFocusNeighbour(FocusDirection direction, const std::string& neighbourName) {
    focusNeighbours[static_cast<std::size_t>(direction)] = neighbourName;
}

void Widget::setFocusNeighbour(FocusDirection direction, Widget* neighbour) {
    // Only the name is kept: a null or unnamed neighbour stores an empty string, which ends the
    // focus walk, and a neighbour renamed later is not found.
    setFocusNeighbour(direction, neighbour ? neighbour->getName() : std::string{});
}

const std::string& Widget::getFocusNeighbour(FocusDirection direction) const {
    return focusNeighbours[static_cast<std::size_t>(direction)];
}

// ---- Drawing ----

void Widget::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                   const Color4B& parentDisplayed) {
    if (!isVisible()) {
        return;
    }
    if (!clipsChildren()) {
        Node::visit(renderer, parentToWorld, parentDisplayed);
        return;
    }
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const Size& size = getContentSize();
    ClippingRenderer clipped(renderer, world.apply(Rect{0, 0, size.width, size.height}));
    // Takes parentToWorld, as the unclipped path does; `world` serves only to place the clip
    // rectangle.
    Node::visit(clipped, parentToWorld, parentDisplayed);
}

} // namespace engine::ui
