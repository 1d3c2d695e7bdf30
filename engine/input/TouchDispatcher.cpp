/*
 * Routes touches from the host to registered listeners, while keeping a table of the touches that
 * are down, keyed by id. Begins go through dispatchBegan, which fills the table and looks for a
 * claimant; moves, ends and cancels go through dispatch, which updates the table and follows the
 * recorded claims. Both pass what nobody claimed to deliverAllAtOnce. Handlers can call back in
 * here, so loops run over copies, and a listener pointer is checked against the live registrations
 * by serial before it is used.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

TouchDispatcher& TouchDispatcher::getInstance() {
    // Never destroyed: layers released during static destruction still unregister here.
    static auto* instance = new TouchDispatcher();
    return *instance;
}

// Returns copies in ascending id order, the order of the map, so the caller may keep them while
// touches change.
std::vector<Touch> TouchDispatcher::getActiveTouches() const {
    std::vector<Touch> touches;
    touches.reserve(active.size());
    for (const auto& [id, entry] : active) {
        touches.push_back(entry.touch);
    }
    return touches;
}

// Null and repeated registrations are ignored; a repeat keeps its old place among equal priorities
// and its old serial, so its claims stay valid.
void TouchDispatcher::addLayer(TouchListener* listener) {
    if (!listener || isRegistered(listener)) {
        return;
    }
    registrations.push_back({listener, nextSerial++});
}

void TouchDispatcher::removeLayer(TouchListener* listener) {
    // Touches the listener claimed keep its old serial, which no longer matches any
    // registration, so their remaining events reach no one and the pointer is never followed
    // again.
    std::erase_if(registrations,
                  [listener](const Registration& r) { return r.listener == listener; });
}

bool TouchDispatcher::isRegistered(const TouchListener* listener) const {
    return std::any_of(registrations.begin(), registrations.end(),
                       [listener](const Registration& r) { return r.listener == listener; });
}

// No cancel events are sent. The serial and generation counters run on, so a snapshot still being
// walked cannot match a registration made after the reset.
void TouchDispatcher::reset() {
    registrations.clear();
    active.clear();
}

bool TouchDispatcher::stillRegistered(const Registration& registration) const {
    // The serial tells a layer that left and came back (or a new layer at the same address)
    // from the one the snapshot was taken of.
    return std::any_of(registrations.begin(), registrations.end(), [&](const Registration& r) {
        return r.listener == registration.listener && r.serial == registration.serial;
    });
}

// Asks each registered listener for its priority, so a listener must be unregistered before it is
// destroyed. With A at 0, B at -5 and C at 0 registered in that order, the result is B, A, C.
std::vector<TouchDispatcher::Registration> TouchDispatcher::sortedSnapshot() const {
    std::vector<Registration> snapshot = registrations;
    // Registrations are kept in the order they came, so a stable sort leaves ties in that order.
    std::stable_sort(snapshot.begin(), snapshot.end(),
                     [](const Registration& a, const Registration& b) {
                         return a.listener->getTouchPriority() < b.listener->getTouchPriority();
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

// Takes the points one after another: each is entered in the table, then offered to the one-by-one
// listeners until one claims it. A layer registered by a handler meanwhile is not in the snapshot
// and first takes part in the next event.
void TouchDispatcher::dispatchBegan(const std::vector<TouchPoint>& points) {
    const std::vector<Registration> snapshot = sortedSnapshot();
    std::vector<Touch> unclaimed;
    for (const TouchPoint& point : points) {
        ActiveTouch fresh;
        fresh.touch = Touch{point.id, point.location, point.location, point.location};
        fresh.generation = nextGeneration++;
        // Replaces whatever was held under this id, including its claim; the former claimant is
        // sent no end or cancel.
        active[point.id] = fresh;

        bool claimed = false;
        for (const Registration& registration : snapshot) {
            // Must come before the pointer is used: an earlier handler may have unregistered and
            // freed this listener.
            if (!stillRegistered(registration)) {
                continue;
            }
            TouchListener* listener = registration.listener;
            if (!listener->isListening() || listener->getTouchMode() != TouchMode::OneByOne) {
                continue;
            }
            RefPtr<Ref> keep(&listener->listenerOwner());
            if (listener->onTouchBegan(fresh.touch)) {
                // The handler may have ended or restarted this id; claim only the touch asked.
                auto it = active.find(point.id);
                if (it != active.end() && it->second.generation == fresh.generation) {
                    it->second.claimedBy = listener;
                    it->second.claimSerial = registration.serial;
                }
                // Set even when the touch is already gone from the table, so a claimed touch never
                // reaches the all-at-once listeners.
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

// Works in two steps: first the table is brought up to date and the events are copied out, then
// handlers run. No handler can therefore disturb the walk over the table, and claimed touches are
// delivered before the unclaimed set.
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
        // The old location has to be saved before it is overwritten: a touch at (10, 10) moved to
        // (15, 12) reports previous (10, 10) and location (15, 12).
        entry.touch.previousLocation = entry.touch.location;
        entry.touch.location = point.location;
        if (entry.claimedBy) {
            claimedEvents.push_back({{entry.claimedBy, entry.claimSerial}, entry.touch});
        } else {
            unclaimed.push_back(entry.touch);
        }
        // Erased before any handler runs, so isTouchActive is already false inside an end or
        // cancel handler, and a handler may begin the same id again without losing it here.
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            active.erase(it);
        }
    }

    for (const ClaimedEvent& event : claimedEvents) {
        // An event dropped here is not offered to anyone else. The mode is not looked at, so a
        // claimant that has switched to AllAtOnce still receives the rest of its touch.
        if (!stillRegistered(event.owner) || !event.owner.listener->isListening()) {
            continue;
        }
        TouchListener* listener = event.owner.listener;
        RefPtr<Ref> keep(&listener->listenerOwner());
        switch (phase) {
        case Phase::Moved:
            listener->onTouchMoved(event.touch);
            break;
        case Phase::Ended:
            listener->onTouchEnded(event.touch);
            break;
        case Phase::Cancelled:
            listener->onTouchCancelled(event.touch);
            break;
        // Begins take the other path, through dispatchBegan; the case only completes the switch.
        case Phase::Began:
            break;
        }
    }
    deliverAllAtOnce(phase, unclaimed, snapshot);
}

// Each listener gets the same set, even if a handler before it ended one of those touches. An
// empty set is not delivered.
void TouchDispatcher::deliverAllAtOnce(Phase phase, const std::vector<Touch>& touches,
                                       const std::vector<Registration>& snapshot) {
    if (touches.empty()) {
        return;
    }
    for (const Registration& registration : snapshot) {
        if (!stillRegistered(registration)) {
            continue;
        }
        TouchListener* listener = registration.listener;
        if (!listener->isListening() || listener->getTouchMode() != TouchMode::AllAtOnce) {
            continue;
        }
        // Holds the owner until the end of this iteration, so the listener outlives its handler
        // even if that handler drops the last other reference.
        RefPtr<Ref> keep(&listener->listenerOwner());
        switch (phase) {
        case Phase::Began:
            listener->onTouchesBegan(touches);
            break;
        case Phase::Moved:
            listener->onTouchesMoved(touches);
            break;
        case Phase::Ended:
            listener->onTouchesEnded(touches);
            break;
        case Phase::Cancelled:
            listener->onTouchesCancelled(touches);
            break;
        }
    }
}

} // namespace engine
