#pragma once

#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

// Hands the host's touches to the registered listeners that are listening (the touch-enabled
// layers that run).
//
// One-by-one listeners are asked first, lowest priority number first (ties: the one registered
// first). The first whose onTouchBegan returns true claims that touch: its later events go to
// that listener alone. Every touch of an event that no one-by-one listener holds goes to each
// all-at-once listener as one set (same order: priority, then registration).
//
// Handlers may register, unregister or remove layers while an event is being handed out: each
// event works on a snapshot of the registered listeners, keeps each listener's owner alive
// around its call and skips a listener that was unregistered in the meantime. Touches are
// delivered whether or not the director is paused.
class TouchDispatcher {
public:
    // One finger as the host reports it: its id and where it is, in design coordinates (y up).
    struct TouchPoint {
        int id = 0;
        Vec2 location;
    };

    static TouchDispatcher& getInstance();

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // ---- Host side ----
    // Several fingers may change in one event. A begin with an id already down starts that
    // touch afresh. Moves, ends and cancels of an id that is not down are ignored.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);

    void touchBegan(int id, Vec2 location) { touchesBegan({{id, location}}); }
    void touchMoved(int id, Vec2 location) { touchesMoved({{id, location}}); }
    void touchEnded(int id, Vec2 location) { touchesEnded({{id, location}}); }
    void touchCancelled(int id, Vec2 location) { touchesCancelled({{id, location}}); }

    // The touches that are down now (their start and previous locations included).
    std::vector<Touch> getActiveTouches() const;
    bool isTouchActive(int id) const { return active.count(id) != 0; }

    // ---- Layer side ----
    // Layers call these themselves (on enter, on exit, when touch is switched on or off).
    // The mode and priority are read from the listener at each event. Unregistering drops the
    // listener's claims: the rest of those touches go to no one.
    void addLayer(TouchListener* listener);
    void removeLayer(TouchListener* listener);
    bool isRegistered(const TouchListener* listener) const;

    // Forgets every touch that is down and every registration (tests, host shutdown).
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    struct Registration {
        TouchListener* listener = nullptr;
        std::uint64_t serial = 0;
    };

    struct ActiveTouch {
        Touch touch;
        TouchListener* claimedBy = nullptr;
        std::uint64_t claimSerial = 0;
        // Tells this touch from a later one that reuses its id.
        std::uint64_t generation = 0;
    };

    void dispatch(Phase phase, const std::vector<TouchPoint>& points);
    void dispatchBegan(const std::vector<TouchPoint>& points);
    void deliverAllAtOnce(Phase phase, const std::vector<Touch>& touches,
                          const std::vector<Registration>& snapshot);
    std::vector<Registration> sortedSnapshot() const;
    bool stillRegistered(const Registration& registration) const;

    std::vector<Registration> registrations;
    std::map<int, ActiveTouch> active;
    std::uint64_t nextSerial = 1;
    std::uint64_t nextGeneration = 1;
};

} // namespace engine
