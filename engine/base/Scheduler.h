#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Runs per-frame updates and timers.
//
// Every frame the system steps (the action manager) run first, then every update and timer in
// the order it was scheduled. Timers scheduled during a tick first run on the next tick;
// timers removed during a tick never run again. Each target is retained around its call, so a
// target may remove itself from the tree inside its own update.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    static constexpr double kTimeEpsilon = 1e-6;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Steps run every frame before all updates and timers, even when no target is scheduled.
    void addSystemStep(std::function<void(double dt)> step);

    // Calls `callback(dt)` once every `interval` seconds (every frame for 0), after a first
    // wait of `delay`, `repeat` more times after the first call (kRepeatForever: until removed).
    // Scheduling the same key on the same target again changes its interval.
    void schedule(Callback callback, Ref* target, const std::string& key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f, bool paused = false);
    // The same with `(target->*Method)(dt)` as the callback, called straight from the timer:
    // no callback object to go through, for the updates of the hundreds of bullets of a frame.
    template <class Target, void (Target::*Method)(float)>
    void scheduleMember(Target* target, const std::string& key, float interval = 0.0f,
                        unsigned repeat = kRepeatForever, float delay = 0.0f, bool paused = false) {
        add(&callMember<Target, Method>, Callback{}, target, key, interval, repeat, delay, paused);
    }
    void unschedule(const std::string& key, const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(double dt);

    // The update under way, or the last one between updates: how many updates have begun, and
    // the time it steps by exactly as the system steps get it (a timer's callback gets it as a
    // float). Something kept in step with the actions reads it from a timer's callback.
    struct Tick {
        std::uint64_t number = 0;
        double seconds = 0.0;
    };
    const Tick& currentTick() const { return latestTick; }

private:
    struct Timer;
    // How a timer makes its call: through its callback, or to a member of its target.
    using Call = void (*)(const Timer& timer, float dt);
    // What a tick reads comes first, so that a per-frame timer's tick stays on one cache line.
    struct Timer {
        Call call = nullptr;
        bool removed = false;
        bool paused = false;
        // Due on every tick from now on, with the frame time: no interval, no repeat count, and
        // no first wait still to come (markEveryFrame() keeps it).
        bool everyFrame = false;
        unsigned repeat = kRepeatForever;
        unsigned timesFired = 0;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        Ref* target = nullptr;
        Callback callback;
        std::string key;
    };
    static void callCallback(const Timer& timer, float dt) { timer.callback(dt); }
    template <class Target, void (Target::*Method)(float)>
    static void callMember(const Timer& timer, float dt) {
        (static_cast<Target*>(timer.target)->*Method)(dt);
    }
    void add(Call call, Callback callback, Ref* target, const std::string& key, float interval,
             unsigned repeat, float delay, bool paused);
    static void markEveryFrame(Timer& timer) {
        timer.everyFrame = timer.interval == 0.0 && timer.repeat == kRepeatForever &&
                           (timer.timesFired != 0 || timer.delay == 0.0);
    }
    void tick(Timer& timer, double dt, bool forward);
    void tickOnInterval(Timer& timer, double dt);
    Timer* find(const std::string& key, const Ref* target) const;
    void markRemoved(Timer& timer);
    void compact();

    std::vector<std::function<void(double)>> systemSteps;
    std::vector<std::unique_ptr<Timer>> timers;
    // Every timer under its target, for the look-ups by target and key. One node per timer:
    // a bullet's one update costs one allocation here, not a node and a list.
    std::unordered_multimap<const Ref*, Timer*> byTarget;
    std::vector<const Ref*> leavingTargets; // targets with removed timers, until compact()
    bool needsCompact = false;
    bool updating = false;
    Tick latestTick;
};

} // namespace engine
