/*
 * Passes key events to registered listeners in the order they were added. Each event method wraps
 * one handler call in a lambda and hands it to deliver(), which walks a copy of the list and
 * checks every entry against the live one. Listeners are held as plain pointers, so they must be
 * removed before they are destroyed.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

KeypadDispatcher& KeypadDispatcher::getInstance() {
    // Never destroyed: layers released during static destruction still unregister here.
    static auto* instance = new KeypadDispatcher();
    return *instance;
}

void KeypadDispatcher::addLayer(KeypadListener* listener) {
    if (!listener || isRegistered(listener)) {
        return;
    }
    // Removed and added again, a listener gets a new serial and moves to the end.
    registrations.push_back({listener, nextSerial++});
}

void KeypadDispatcher::removeLayer(KeypadListener* listener) {
    std::erase_if(registrations,
                  [listener](const Registration& r) { return r.listener == listener; });
}

bool KeypadDispatcher::isRegistered(const KeypadListener* listener) const {
    return std::any_of(registrations.begin(), registrations.end(),
                       [listener](const Registration& r) { return r.listener == listener; });
}

void KeypadDispatcher::reset() {
    registrations.clear();
}

template <typename Call> void KeypadDispatcher::deliver(Call call) {
    // Handlers may add or remove layers, which would invalidate iterators into registrations; the
    // copy stays fixed.
    const std::vector<Registration> snapshot = registrations;
    for (const Registration& registration : snapshot) {
        // A layer unregistered by an earlier handler may be gone already: only a registration
        // with the same serial proves it is alive, so it is checked before the layer is touched.
        const bool current =
            std::any_of(registrations.begin(), registrations.end(), [&](const Registration& r) {
                // If layer 3 is freed and a new one lands at its address as number 7, the pointers
                // match but the serials do not, so it is skipped.
                return r.listener == registration.listener && r.serial == registration.serial;
            });
        if (!current || !registration.listener->isListening()) {
            continue;
        }
        // The handler may drop the last other reference to its owner; this one holds until the
        // call returns.
        RefPtr<Ref> keep(&registration.listener->listenerOwner());
        call(*registration.listener);
    }
}

void KeypadDispatcher::arrowPressed(int code) {
    deliver([code](KeypadListener& listener) { listener.onArrowPressed(code); });
}

void KeypadDispatcher::arrowReleased(int code) {
    deliver([code](KeypadListener& listener) { listener.onArrowReleased(code); });
}

void KeypadDispatcher::centerPressed() {
    deliver([](KeypadListener& listener) { listener.onCenterPressed(); });
}

void KeypadDispatcher::enterPressed() {
    deliver([](KeypadListener& listener) { listener.onEnterPressed(); });
}

void KeypadDispatcher::backPressed() {
    deliver([](KeypadListener& listener) { listener.onBackPressed(); });
}

} // namespace engine
