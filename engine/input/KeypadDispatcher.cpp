#include "engine/input/KeypadDispatcher.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <algorithm>

namespace engine {

KeypadDispatcher& KeypadDispatcher::getInstance() {
    // Never destroyed: layers released during static destruction still unregister here.
    static auto* instance = new KeypadDispatcher();
    return *instance;
}

void KeypadDispatcher::addLayer(Layer* layer) {
    if (!layer || isRegistered(layer)) {
        return;
    }
    registrations.push_back({layer, nextSerial++});
}

void KeypadDispatcher::removeLayer(Layer* layer) {
    std::erase_if(registrations, [layer](const Registration& r) { return r.layer == layer; });
}

bool KeypadDispatcher::isRegistered(const Layer* layer) const {
    return std::any_of(registrations.begin(), registrations.end(),
                       [layer](const Registration& r) { return r.layer == layer; });
}

void KeypadDispatcher::reset() {
    registrations.clear();
}

template <typename Call> void KeypadDispatcher::deliver(Call call) {
    const std::vector<Registration> snapshot = registrations;
    for (const Registration& registration : snapshot) {
        // A layer unregistered by an earlier handler may be gone already: only a registration
        // with the same serial proves it is alive, so it is checked before the layer is touched.
        const bool current =
            std::any_of(registrations.begin(), registrations.end(), [&](const Registration& r) {
                return r.layer == registration.layer && r.serial == registration.serial;
            });
        if (!current || !registration.layer->isRunning()) {
            continue;
        }
        RefPtr<Layer> keep(registration.layer);
        call(*registration.layer);
    }
}

void KeypadDispatcher::arrowPressed(int code) {
    deliver([code](Layer& layer) { layer.onArrowPressed(code); });
}

void KeypadDispatcher::arrowReleased(int code) {
    deliver([code](Layer& layer) { layer.onArrowReleased(code); });
}

void KeypadDispatcher::centerPressed() {
    deliver([](Layer& layer) { layer.onCenterPressed(); });
}

void KeypadDispatcher::enterPressed() {
    deliver([](Layer& layer) { layer.onEnterPressed(); });
}

void KeypadDispatcher::backPressed() {
    deliver([](Layer& layer) { layer.onBackPressed(); });
}

} // namespace engine
