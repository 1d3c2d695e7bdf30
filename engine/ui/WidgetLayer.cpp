/*
 * Routes touches and remote keys to widgets. A new touch goes to the topmost widget under it,
 * which stays `touchTarget` and gets that finger's moves and end, unless a container listed in
 * `interceptors` takes the touch over during a move. Arrows move `focused` along neighbour names;
 * centre and enter press it. Widget listeners may change the tree or the focus in the middle of a
 * call, so the touch and key handlers hold local references, and the touch state is cleared before
 * an end is reported.
 */
#include "engine/ui/WidgetLayer.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/input/RemoteKeys.h"
#include "engine/ui/Shapes.h"

namespace engine::ui {

namespace {

// Guards the walk along neighbours against a loop of widgets that all cannot take the focus.
constexpr int kMaxFocusHops = 64;

// The topmost widget under the point in this subtree, searching in the reverse of drawing order:
// children in front of the node (z >= 0) from the last drawn, then the node, then the children
// behind it.
Widget* searchTarget(Node* node, Vec2 point) {
    if (!node->isVisible()) {
        return nullptr;
    }
    auto* widget = dynamic_cast<Widget*>(node);
    // A miss on a clipping widget rules out its whole branch, since its children cannot be touched
    // outside it.
    if (widget && widget->clipsChildren() && !widget->hitTest(point)) {
        return nullptr;
    }
    const std::vector<Node*>& children = node->getChildren();
    // Signed so that it can reach -1; with no children it starts there and neither loop runs. The
    // index carries over from the first loop to the second, which relies on the children being
    // sorted by z. With z values -1, 0 and 2 the order is 2, 0, the node itself, then -1.
    auto i = static_cast<std::ptrdiff_t>(children.size()) - 1;
    for (; i >= 0 && children[static_cast<std::size_t>(i)]->getZOrder() >= 0; --i) {
        if (Widget* found = searchTarget(children[static_cast<std::size_t>(i)], point)) {
            return found;
        }
    }
    // isInteractive would climb the ancestors again for every candidate; hidden nodes on the way
    // down have already been turned away. A widget that fails here does not block its children or
    // what lies behind it.
    if (widget && widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(point)) {
        return widget;
    }
    for (; i >= 0; --i) {
        if (Widget* found = searchTarget(children[static_cast<std::size_t>(i)], point)) {
            return found;
        }
    }
    return nullptr;
}

// On false `direction` is left unset, so callers may read it only after true. Release codes end up
// in the default case.
bool directionOf(int code, FocusDirection& direction) {
    switch (code) {
    case RemoteKey::kLeftPressed:
        direction = FocusDirection::Left;
        return true;
    case RemoteKey::kUpPressed:
        direction = FocusDirection::Up;
        return true;
    case RemoteKey::kRightPressed:
        direction = FocusDirection::Right;
        return true;
    case RemoteKey::kDownPressed:
        direction = FocusDirection::Down;
        return true;
    default:
        return false;
    }
}

} // namespace

WidgetLayer* WidgetLayer::create() {
    return created(new WidgetLayer(), &WidgetLayer::init);
}

bool WidgetLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void WidgetLayer::addWidget(Widget* widget) {
    addChild(widget);
}

Widget* WidgetLayer::getWidgetByName(const std::string& widgetName) const {
    for (Node* child : getChildren()) {
        if (Widget* found = Widget::seekByName(child, widgetName)) {
            return found;
        }
    }
    return nullptr;
}

bool WidgetLayer::isInThisLayer(const Widget* widget) const {
    // `focused` and `touchTarget` keep widgets alive after they leave the tree, so membership has
    // to be checked at the time of use. A null widget gives false.
    for (const Node* node = widget; node; node = node->getParent()) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

// ---- Focus ----

void WidgetLayer::setFocusedWidget(Widget* widget) {
    // Nothing is checked here: null clears the focus, and a hidden or foreign widget is accepted
    // and then tested when it is used.
    focused = widget;
}

bool WidgetLayer::setFocusedWidgetByName(const std::string& widgetName) {
    Widget* widget = getWidgetByName(widgetName);
    if (!widget) {
        log("WidgetLayer: no widget named '%s' to give the focus to", widgetName.c_str());
        return false;
    }
    setFocusedWidget(widget);
    return true;
}

bool WidgetLayer::moveFocus(FocusDirection direction) {
    if (!focused) {
        return false;
    }
    RefPtr<WidgetLayer> keepLayer(this);
    // onFocusArrow may change the focus, so the walk goes on from the widget that had it when the
    // key arrived.
    RefPtr<Widget> from = focused;
    // A hidden or removed widget is not offered the key, but its neighbour is still followed
    // below, so the focus can get away from it.
    if (isInThisLayer(from) && from->isShownInTree() && from->onFocusArrow(direction)) {
        return true;
    }
    std::string next = from->getFocusNeighbour(direction);
    // If B is right of A but hidden, and C is right of B, the first hop rejects B and takes its
    // neighbour's name, and the second focuses C. An empty name ends the walk with the focus
    // unchanged.
    for (int hop = 0; hop < kMaxFocusHops && !next.empty(); ++hop) {
        Widget* candidate = getWidgetByName(next);
        if (!candidate) {
            log("WidgetLayer: the focus neighbour '%s' of '%s' is not in the layer", next.c_str(),
                from->getName().c_str());
            return false;
        }
        if (candidate->isInteractive()) {
            setFocusedWidget(candidate);
            return true;
        }
        next = candidate->getFocusNeighbour(direction);
    }
    return false;
}

bool WidgetLayer::pressFocused() {
    // pressByKey checks nothing itself. Membership is tested apart from isInteractive because a
    // removed widget can still count as shown: that test only climbs whatever parents it has.
    if (!focused || !isInThisLayer(focused) || !focused->isInteractive()) {
        return false;
    }
    RefPtr<WidgetLayer> keepLayer(this);
    RefPtr<Widget> widget = focused;
    widget->pressByKey();
    return true;
}

void WidgetLayer::onArrowPressed(int code) {
    FocusDirection direction;
    if (directionOf(code, direction)) {
        moveFocus(direction);
    }
}

void WidgetLayer::onCenterPressed() {
    pressFocused();
}

void WidgetLayer::onEnterPressed() {
    pressFocused();
}

// ---- Touch ----

Widget* WidgetLayer::findTouchTarget(Vec2 worldPoint) const {
    if (!isVisible()) {
        return nullptr;
    }
    const std::vector<Node*>& children = getChildren();
    // The layer is no target itself, so its children need no split by z: plain reverse order is
    // front to back.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Widget* found = searchTarget(*it, worldPoint)) {
            return found;
        }
    }
    return nullptr;
}

bool WidgetLayer::onTouchBegan(const Touch& touch) {
    Widget* target = findTouchTarget(touch.location);
    if (touchActive) {
        // One finger works the widgets at a time; a second one on a widget is held and ignored,
        // so it does not fall through to what lies below the panel.
        return target != nullptr;
    }
    if (!target) {
        return false;
    }
    RefPtr<WidgetLayer> keepLayer(this);
    // All the touch state is in place before touchBegan, because a listener may take the layer off
    // the stage and onExit then has to find the touch to cancel it.
    touchActive = true;
    touchId = touch.id;
    touchStart = touch.location;
    touchTarget = target;
    interceptors.clear();
    // Gathered from the nearest ancestor outwards, so an inner scrolling container is asked before
    // the one around it.
    for (Node* node = target->getParent(); node && node != this; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->interceptsTouches()) {
            interceptors.emplace_back(widget);
        }
    }
    RefPtr<Widget> keepTarget = touchTarget;
    keepTarget->touchBegan(touch.location);
    return true;
}

void WidgetLayer::onTouchMoved(const Touch& touch) {
    if (!touchActive || touch.id != touchId) {
        return;
    }
    RefPtr<WidgetLayer> keepLayer(this);
    RefPtr<Widget> target = touchTarget;
    for (const RefPtr<Widget>& interceptor : interceptors) {
        if (interceptor->interceptsTouches() &&
            interceptor->shouldInterceptTouch(touchStart, touch.location)) {
            // The swipe wins: the widget under the finger lets go, the container takes over.
            RefPtr<Widget> taker = interceptor;
            // `interceptor` refers into this vector, so `taker` has to be copied before the clear.
            // Emptying the list also means that no other container can take this touch afterwards.
            interceptors.clear();
            touchTarget = taker;
            target->touchCancelled();
            // The cancelled widget's listener may have ended the touch, for example by removing
            // the layer; the container then must not receive a Began that nothing would close.
            if (touchActive && touchTarget == taker) {
                // Begins at the original point, so the container sees the whole swipe: from x =
                // 300 to 280 its first move covers all 20 units.
                taker->touchBegan(touchStart);
                taker->touchMoved(touch.location);
            }
            return;
        }
    }
    target->touchMoved(touch.location);
}

void WidgetLayer::onTouchEnded(const Touch& touch) {
    if (!touchActive || touch.id != touchId) {
        return;
    }
    RefPtr<WidgetLayer> keepLayer(this);
    RefPtr<Widget> target = touchTarget;
    // Released first, so a listener that removes the layer does not make onExit cancel the same
    // touch again.
    releaseTouch();
    // A widget taken out of the layer during the touch must not count as tapped, even if it still
    // passes its own hit test.
    if (isInThisLayer(target)) {
        target->touchEnded(touch.location);
    } else {
        target->touchCancelled();
    }
}

void WidgetLayer::onTouchCancelled(const Touch& touch) {
    if (!touchActive || touch.id != touchId) {
        return;
    }
    RefPtr<WidgetLayer> keepLayer(this);
    RefPtr<Widget> target = touchTarget;
    releaseTouch();
    target->touchCancelled();
}

void WidgetLayer::releaseTouch() {
    // touchStart and touchId keep their old values; they mean something only while touchActive is
    // true.
    touchActive = false;
    touchTarget = nullptr;
    interceptors.clear();
}

// ---- Stage ----

void WidgetLayer::onEnter() {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* layer = dynamic_cast<Layer*>(node)) {
            // Only the nearest layer above counts: a priority of 0 there gives -1 here. Without
            // such a layer the priority stays as it was.
            setTouchPriority(layer->getTouchPriority() - 1);
            break;
        }
    }
    Layer::onEnter();
}

void WidgetLayer::onExit() {
    // An open touch is closed here, otherwise the widget would stay pressed with no end event to
    // come.
    if (touchActive) {
        RefPtr<Widget> target = touchTarget;
        releaseTouch();
        target->touchCancelled();
    }
    Layer::onExit();
}

// ---- Drawing ----

void WidgetLayer::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                        const Color4B& parentDisplayed) {
    if (!isVisible()) {
        return;
    }
    Layer::visit(renderer, parentToWorld, parentDisplayed);
    // Drawn after the layer's own visit, so that the frame lies over the widgets.
    if (focused && isInThisLayer(focused) && focused->isShownInTree()) {
        drawFocusFrame(renderer);
    }
}

void WidgetLayer::drawFocusFrame(Renderer& renderer) const {
    const Size& size = focused->getContentSize();
    const Rect bounds =
        focused->getNodeToWorldTransform().apply(Rect{0, 0, size.width, size.height});
    // With the margin and thickness at 4 each, `grow` is 8: a 100 x 40 widget at (10, 10) gets a
    // gold frame at (2, 2) of 116 x 56. The dark edge starts at (1, 1) and is 6 thick, so 1 unit
    // of it shows on each side of the gold.
    const float grow = kFocusMargin + kFocusThickness;
    const Rect frame{bounds.getMinX() - grow, bounds.getMinY() - grow, bounds.size.width + 2 * grow,
                     bounds.size.height + 2 * grow};
    const Rect edge{frame.getMinX() - 1, frame.getMinY() - 1, frame.size.width + 2,
                    frame.size.height + 2};
    // The bounds are already in world coordinates, so the strokes keep their thickness however the
    // widget is scaled.
    const AffineTransform identity;
    strokeRectInside(renderer, identity, edge, kFocusThickness + 2, kFocusEdgeColor);
    strokeRectInside(renderer, identity, frame, kFocusThickness, kFocusColor);
}

} // namespace engine::ui
