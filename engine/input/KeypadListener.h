#pragma once

namespace engine {

class Ref;

// What the keypad dispatcher hands the remote-control keys to. Layers implement it; the
// dispatcher knows nothing else of them, so input sits below the scene graph.
class KeypadListener {
public:
    // A registered listener that is not listening now (a layer off stage) is skipped.
    virtual bool isListening() const = 0;
    // The object kept alive around each call, so a handler may release its own listener.
    virtual Ref& listenerOwner() = 0;

    // Arrow codes: pressed 5 left, 6 up, 7 right, 8 down; released 9 left, 10 up, 11 right,
    // 12 down (engine/input/RemoteKeys.h).
    virtual void onArrowPressed(int /*code*/) {}
    virtual void onArrowReleased(int /*code*/) {}
    virtual void onCenterPressed() {}
    virtual void onEnterPressed() {}
    virtual void onBackPressed() {}

protected:
    KeypadListener() = default;
    KeypadListener(const KeypadListener&) = default;
    KeypadListener& operator=(const KeypadListener&) = default;
    ~KeypadListener() = default;
};

} // namespace engine
