#pragma once

#include "engine/input/KeypadListener.h"

#include <cstdint>
#include <vector>

namespace engine {

// Hands the remote-control keys to the registered listeners that are listening (the
// keypad-enabled layers that run): every one gets every key, in the order they were registered.
//
// Handlers may register, unregister or remove layers while a key is being handed out: each key
// works on a snapshot, keeps each listener's owner alive around its call and skips a listener
// that was unregistered in the meantime. Keys are delivered whether or not the director is
// paused.
class KeypadDispatcher {
public:
    static KeypadDispatcher& getInstance();

    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // ---- Host side ----
    // Arrow codes: pressed 5 left, 6 up, 7 right, 8 down; released 9..12 in the same order
    // (engine/input/RemoteKeys.h). Codes are passed on as they come; layers ignore the others.
    void arrowPressed(int code);
    void arrowReleased(int code);
    void centerPressed();
    void enterPressed();
    void backPressed();

    // ---- Layer side ----
    // Layers register themselves (on enter, and when the keypad is switched on).
    void addLayer(KeypadListener* listener);
    void removeLayer(KeypadListener* listener);
    bool isRegistered(const KeypadListener* listener) const;

    // Forgets every registration (tests, host shutdown).
    void reset();

private:
    struct Registration {
        KeypadListener* listener = nullptr;
        std::uint64_t serial = 0;
    };

    template <typename Call> void deliver(Call call);

    std::vector<Registration> registrations;
    std::uint64_t nextSerial = 1;
};

} // namespace engine
