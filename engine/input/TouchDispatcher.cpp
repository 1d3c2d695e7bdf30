#include "engine/input/TouchDispatcher.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <algorithm>

namespace engine {

TouchDispatcher& TouchDispatcher::getInstance() {
    // Never destroyed: layers released during static destruction still unregister here.
    static auto* instance = new TouchDispatcher();
    return *instance;
}

std::vector<Touch> TouchDispatcher::getActiveTouches() const {
    std::vector<Touch> touches;
    touches.reserve(active.size());
    for (const auto& [id, entry] : active) {
        touches.push_back(entry.touch);
    }
    return touches;
}

void TouchDispatcher::addLayer(Layer* layer) {
    if (!layer || isRegistered(layer)) {
        return;
    }
    registrations.push_back({layer, nextSerial++});
}

void TouchDispatcher::removeLayer(Layer* layer) {
    // Touches the layer claimed keep its old serial, which no longer matches any registration,
    // so their remaining events reach no one and the pointer is never followed again.
    std::erase_if(registrations, [layer](const Registration& r) { return r.layer == layer; });
}

bool TouchDispatcher::isRegistered(const Layer* layer) const {
    return std::any_of(registrations.begin(), registrations.end(),
                       [layer](const Registration& r) { return r.layer == layer; });
}

void TouchDispatcher::reset() {
    registrations.clear();
    active.clear();
}

bool TouchDispatcher::stillRegistered(const Registration& registration) const {
    // The serial tells a layer that left and came back (or a new layer at the same address)
    // from the one the snapshot was taken of.
    return std::any_of(registrations.begin(), registrations.end(), [&](const Registration& r) {
        return r.layer == registration.layer && r.serial == registration.serial;
    });
}

std::vector<TouchDispatcher::Registration> TouchDispatcher::sortedSnapshot() const {
    std::vector<Registration> snapshot = registrations;
    // Registrations are kept in the order they came, so a stable sort leaves ties in that order.
    std::stable_sort(snapshot.begin(), snapshot.end(),
                     [](const Registration& a, const Registration& b) {
                         return a.layer->getTouchPriority() < b.layer->getTouchPriority();
                     });
    return snapshot;
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points) {
    dispatchBegan(points);
}

void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Moved, points);
}

void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Ended, points);
}

void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Cancelled, points);
}

void TouchDispatcher::dispatchBegan(const std::vector<TouchPoint>& points) {
    const std::vector<Registration> snapshot = sortedSnapshot();
    std::vector<Touch> unclaimed;
    for (const TouchPoint& point : points) {
        ActiveTouch fresh;
        fresh.touch = Touch{point.id, point.location, point.location, point.location};
        fresh.generation = nextGeneration++;
        active[point.id] = fresh;

        bool claimed = false;
        for (const Registration& registration : snapshot) {
            if (!stillRegistered(registration)) {
                continue;
            }
            Layer* layer = registration.layer;
            if (!layer->isRunning() || layer->getTouchMode() != TouchMode::OneByOne) {
                continue;
            }
            RefPtr<Layer> keep(layer);
            if (layer->onTouchBegan(fresh.touch)) {
                // The handler may have ended or restarted this id; claim only the touch asked.
                auto it = active.find(point.id);
                if (it != active.end() && it->second.generation == fresh.generation) {
                    it->second.claimedBy = layer;
                    it->second.claimSerial = registration.serial;
                }
                claimed = true;
                break;
            }
        }
        if (!claimed) {
            unclaimed.push_back(fresh.touch);
        }
    }
    deliverAllAtOnce(Phase::Began, unclaimed, snapshot);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<TouchPoint>& points) {
    const std::vector<Registration> snapshot = sortedSnapshot();
    struct ClaimedEvent {
        Registration owner;
        Touch touch;
    };
    std::vector<ClaimedEvent> claimedEvents;
    std::vector<Touch> unclaimed;
    for (const TouchPoint& point : points) {
        auto it = active.find(point.id);
        if (it == active.end()) {
            continue;
        }
        ActiveTouch& entry = it->second;
        entry.touch.previousLocation = entry.touch.location;
        entry.touch.location = point.location;
        if (entry.claimedBy) {
            claimedEvents.push_back({{entry.claimedBy, entry.claimSerial}, entry.touch});
        } else {
            unclaimed.push_back(entry.touch);
        }
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            active.erase(it);
        }
    }

    for (const ClaimedEvent& event : claimedEvents) {
        if (!stillRegistered(event.owner) || !event.owner.layer->isRunning()) {
            continue;
        }
        RefPtr<Layer> keep(event.owner.layer);
        switch (phase) {
        case Phase::Moved:
            event.owner.layer->onTouchMoved(event.touch);
            break;
        case Phase::Ended:
            event.owner.layer->onTouchEnded(event.touch);
            break;
        case Phase::Cancelled:
            event.owner.layer->onTouchCancelled(event.touch);
            break;
        case Phase::Began:
            break;
        }
    }
    deliverAllAtOnce(phase, unclaimed, snapshot);
}

void TouchDispatcher::deliverAllAtOnce(Phase phase, const std::vector<Touch>& touches,
                                       const std::vector<Registration>& snapshot) {
    if (touches.empty()) {
        return;
    }
    for (const Registration& registration : snapshot) {
        if (!stillRegistered(registration)) {
            continue;
        }
        Layer* layer = registration.layer;
        if (!layer->isRunning() || layer->getTouchMode() != TouchMode::AllAtOnce) {
            continue;
        }
        RefPtr<Layer> keep(layer);
        switch (phase) {
        case Phase::Began:
            layer->onTouchesBegan(touches);
            break;
        case Phase::Moved:
            layer->onTouchesMoved(touches);
            break;
        case Phase::Ended:
            layer->onTouchesEnded(touches);
            break;
        case Phase::Cancelled:
            layer->onTouchesCancelled(touches);
            break;
        }
    }
}

} // namespace engine
