#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace engine::ui {

// The layer a screen puts its widgets in. It hands touches to the widget under the finger (the
// topmost touchable, visible one) and claims only those touches, so a touch on empty space goes
// on to the layers below. It sits above the layer it is added to: its touch priority is one
// less than that layer's whenever it enters the stage.
//
// It keeps one focused widget for the remote control. The arrows move the focus to the focused
// widget's neighbour in that direction, passing over neighbours that cannot take a press right
// now (hidden or untouchable) to their own neighbour in the same direction; without one the focus
// stays. Enter and centre press the focused widget as a tap would (Began, then Ended). A focused
// slider in remote mode 2 takes left and right itself. The focused widget is outlined by a
// bright frame whenever it is shown. Keys arrive when the keypad input is on, and the screens
// may also hand them over by calling the handlers.
class WidgetLayer : public Layer {
public:
    // The focus frame: gold, with a dark edge so it shows on light and dark pictures alike.
    static constexpr Color4B kFocusColor{255, 200, 40, 255};
    static constexpr Color4B kFocusEdgeColor{0, 0, 0, 170};
    static constexpr float kFocusThickness = 4.0f;
    static constexpr float kFocusMargin = 4.0f;

    static WidgetLayer* create();
    bool init() override;

    // Adds a tree (a layout root, or a widget made in code).
    void addWidget(Widget* widget);
    // The first widget of that name anywhere in the layer; null when there is none.
    Widget* getWidgetByName(const std::string& name) const;

    // ---- Focus ----
    void setFocusedWidget(Widget* widget);
    Widget* getFocusedWidget() const { return focused.get(); }
    // False (and a log line) when the layer has no widget of that name; the focus stays.
    bool setFocusedWidgetByName(const std::string& name);
    // One arrow press; true when the focus moved or the focused widget used the key.
    bool moveFocus(FocusDirection direction);
    // Presses the focused widget if it can take a press now.
    bool pressFocused();

    // ---- Input ----
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    // Arrow codes 5..8 move the focus; every other code is ignored.
    void onArrowPressed(int code) override;
    void onCenterPressed() override;
    void onEnterPressed() override;

    // The widget a touch at this point would go to, or null.
    Widget* findTouchTarget(Vec2 worldPoint) const;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               const Color4B& parentDisplayed) override;

protected:
    WidgetLayer() = default;

private:
    bool isInThisLayer(const Widget* widget) const;
    void releaseTouch();
    void drawFocusFrame(Renderer& renderer) const;

    RefPtr<Widget> focused;

    // The touch being handed to a widget.
    RefPtr<Widget> touchTarget;
    std::vector<RefPtr<Widget>> interceptors;
    Vec2 touchStart;
    int touchId = 0;
    bool touchActive = false;
};

} // namespace engine::ui
