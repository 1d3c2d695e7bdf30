#include "engine/base/Scheduler.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <algorithm>
#include <iterator>

namespace engine {

void Scheduler::addSystemStep(std::function<void(double)> step) {
    systemSteps.push_back(std::move(step));
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    add(&callCallback, std::move(callback), target, key, interval, repeat, delay, paused);
}

void Scheduler::add(Call call, Callback callback, Ref* target, const std::string& key,
                    float interval, unsigned repeat, float delay, bool paused) {
    if (Timer* existing = find(key, target)) {
        existing->interval = interval;
        markEveryFrame(*existing);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->call = call;
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval < 0.0f ? 0.0 : interval;
    timer->delay = delay < 0.0f ? 0.0 : delay;
    timer->repeat = repeat;
    timer->paused = paused;
    markEveryFrame(*timer);
    byTarget.emplace(target, timer.get());
    timers.push_back(std::move(timer));
}

Scheduler::Timer* Scheduler::find(const std::string& key, const Ref* target) const {
    const auto [first, last] = byTarget.equal_range(target);
    for (auto it = first; it != last; ++it) {
        if (!it->second->removed && it->second->key == key) {
            return it->second;
        }
    }
    return nullptr;
}

void Scheduler::markRemoved(Timer& timer) {
    if (!timer.removed) {
        timer.removed = true;
        leavingTargets.push_back(timer.target);
    }
    needsCompact = true;
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    const auto [first, last] = byTarget.equal_range(target);
    for (auto it = first; it != last; ++it) {
        if (!it->second->removed && it->second->key == key) {
            markRemoved(*it->second);
        }
    }
    if (!updating) {
        compact();
    }
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    const auto [first, last] = byTarget.equal_range(target);
    if (first == last) {
        return;
    }
    for (auto it = first; it != last; ++it) {
        markRemoved(*it->second);
    }
    if (!updating) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (const auto& timer : timers) {
        markRemoved(*timer);
    }
    if (!updating) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const Ref* target) {
    const auto [first, last] = byTarget.equal_range(target);
    for (auto it = first; it != last; ++it) {
        it->second->paused = true;
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    const auto [first, last] = byTarget.equal_range(target);
    for (auto it = first; it != last; ++it) {
        it->second->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const auto [first, last] = byTarget.equal_range(target);
    return std::any_of(first, last, [](const auto& entry) {
        return !entry.second->removed && entry.second->paused;
    });
}

// Small enough to be inlined into update(), where it runs for every timer of every frame.
inline void Scheduler::tick(Timer& timer, double dt, bool forward) {
    if (forward && timer.everyFrame && timer.elapsed == 0.0) {
        // A per-frame update, by far the most common timer (every bullet has one): due on every
        // tick, with the frame time, its elapsed time staying zero. tickOnInterval() comes to
        // the same.
        if (timer.timesFired != kRepeatForever) {
            ++timer.timesFired;
        }
        RefPtr<Ref> keepTarget(timer.target);
        timer.call(timer, static_cast<float>(dt));
        return;
    }
    tickOnInterval(timer, dt);
}

void Scheduler::tickOnInterval(Timer& timer, double dt) {
    timer.elapsed += dt;
    const double wait = timer.timesFired == 0 && timer.delay > 0.0 ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeEpsilon < wait) {
        return;
    }
    // Per-frame updates get the frame time; interval timers the time since their last call.
    const float passed = static_cast<float>(wait > 0.0 ? timer.elapsed : dt);
    // Keep the remainder so the long-run rate holds; drop a backlog longer than one period.
    timer.elapsed = std::max(0.0, timer.elapsed - wait);
    if (timer.elapsed + kTimeEpsilon >= timer.interval) {
        timer.elapsed = 0.0;
    }
    if (timer.timesFired != kRepeatForever) {
        ++timer.timesFired;
    }
    markEveryFrame(timer);
    const bool last = timer.repeat != kRepeatForever && timer.timesFired > timer.repeat;
    if (last) {
        markRemoved(timer);
    }
    RefPtr<Ref> keepTarget(timer.target);
    timer.call(timer, passed);
}

void Scheduler::update(double dt) {
    updating = true;
    latestTick = Tick{latestTick.number + 1, dt};
    for (std::size_t i = 0; i < systemSteps.size(); ++i) {
        systemSteps[i](dt);
    }
    // Timers added by a callback are appended and wait for the next tick.
    const std::size_t count = timers.size();
    const bool forward = dt >= 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        // Only compact() lets a timer go, and never while updating: the timer outlives its call
        // without a share of its own (whose count every frame would pay for with two atomic
        // operations per timer).
        Timer& timer = *timers[i];
        if (!timer.removed && !timer.paused) {
            tick(timer, dt, forward);
        }
    }
    updating = false;
    if (needsCompact) {
        compact();
    }
}

void Scheduler::compact() {
    needsCompact = false;
    // Only the targets that lost a timer, not every target there is; their entries go before
    // the timers they point at. A target that lost several timers is tidied the first time.
    for (const Ref* target : leavingTargets) {
        auto [it, last] = byTarget.equal_range(target);
        while (it != last) {
            it = it->second->removed ? byTarget.erase(it) : std::next(it);
        }
    }
    leavingTargets.clear();
    std::erase_if(timers, [](const auto& timer) { return timer->removed; });
}

} // namespace engine
