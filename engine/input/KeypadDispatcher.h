#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Layer;

// Hands the remote-control keys to the keypad-enabled layers that run: every registered layer
// gets every key, in the order the layers were registered.
//
// Handlers may register, unregister or remove layers while a key is being handed out: each key
// works on a snapshot, keeps each layer alive around its call and skips a layer that was
// unregistered in the meantime. Keys are delivered whether or not the director is paused.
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
    void addLayer(Layer* layer);
    void removeLayer(Layer* layer);
    bool isRegistered(const Layer* layer) const;

    // Forgets every registration (tests, host shutdown).
    void reset();

private:
    struct Registration {
        Layer* layer = nullptr;
        std::uint64_t serial = 0;
    };

    template <typename Call> void deliver(Call call);

    std::vector<Registration> registrations;
    std::uint64_t nextSerial = 1;
};

} // namespace engine
