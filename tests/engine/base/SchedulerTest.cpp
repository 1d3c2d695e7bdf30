/*
 * Drives a Scheduler by hand with chosen frame times and checks which timers run, on which tick,
 * in what order and with what time. The fixture owns the scheduler, a tick counter and a log;
 * callbacks write to these or to locals of the test, and the expectations compare what they wrote.
 * Timers are identified by target and key together, so one target may have several and two targets
 * may share a key name. Much of the code changes the scheduler from inside a running callback,
 * where the tick under way, the target and the callback itself must all survive the change.
 */
#include "engine/base/Scheduler.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Neither this value nor 0.1f is exact: six such ticks add up to about 0.1 while 0.1f is slightly
// more, so the cases that expect a call on frame 6 also need the scheduler to absorb rounding of
// that size.
constexpr double kFrame = 1.0 / 60.0;

// A scheduling target that knows when it is destroyed.
class Target : public Ref {
public:
    // The destructor writes through this pointer, so the flag has to outlive the target; null
    // means that nobody is watching.
    explicit Target(bool* destroyedFlag = nullptr) : destroyed(destroyedFlag) {}
    ~Target() override {
        if (destroyed) {
            *destroyed = true;
        }
    }

private:
    bool* destroyed;
};

// A new Ref starts with one reference and the RefPtr adds its own. Releasing the first leaves the
// returned pointer as the only owner, so dropping it destroys the target unless the scheduler
// holds a reference too.
RefPtr<Target> makeTarget(bool* destroyed = nullptr) {
    RefPtr<Target> target(new Target(destroyed));
    target->release();
    return target;
}

// A target whose timer calls a member of its own; what the member does is up to the test.
class Stepper : public Target {
public:
    Stepper(std::function<void(float)> what, bool* destroyedFlag)
        : Target(destroyedFlag), onStep(std::move(what)) {}
    // Has the shape scheduleMember is given here, a member taking the time as a float, and passes
    // on to the function the test supplied.
    void step(float dt) { onStep(dt); }

private:
    std::function<void(float)> onStep;
};

// Leaves the caller as sole owner, in the same way as makeTarget.
RefPtr<Stepper> makeStepper(std::function<void(float)> what, bool* destroyed = nullptr) {
    RefPtr<Stepper> stepper(new Stepper(std::move(what), destroyed));
    stepper->release();
    return stepper;
}

class SchedulerTest : public ::testing::Test {
protected:
    // The counter goes up before the update, so a callback that reads frame sees the number of the
    // tick it runs in, counted from 1.
    void ticks(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            scheduler.update(dt);
        }
    }

    // Made anew for each test along with the fixture. Callbacks capture locals of the test body by
    // reference, which holds only because no tick runs after the body returns.
    Scheduler scheduler;
    int frame = 0;
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, SystemStepsRunFirstThenTimersInSchedulingOrder) {
    RefPtr<Target> a = makeTarget();
    RefPtr<Target> b = makeTarget();
    // Target b is scheduled first and again last, with a in between, so the expected log tells
    // scheduling order from an order grouped by target. The system step is added after the timers
    // and still has to come first.
    scheduler.schedule([&](float) { log.push_back("b-update"); }, b, "update");
    scheduler.schedule([&](float) { log.push_back("a-update"); }, a, "update");
    scheduler.schedule([&](float) { log.push_back("b-other"); }, b, "other");
    scheduler.addSystemStep([&](double) { log.push_back("actions"); });
    ticks(2);
    EXPECT_EQ(log, (std::vector<std::string>{"actions", "b-update", "a-update", "b-other",
                                             "actions", "b-update", "a-update", "b-other"}));
}

// The update under way is the same one to its system steps and to its timers, and carries the
// frame time to the last bit, which a timer's float argument does not; between updates it is
// the last one.
TEST_F(SchedulerTest, TheTickUnderWayIsTheSameToSystemStepsAndTimersWithTheExactFrameTime) {
    RefPtr<Target> a = makeTarget();
    std::vector<Scheduler::Tick> seenBySteps, seenByTimers;
    scheduler.addSystemStep([&](double) { seenBySteps.push_back(scheduler.currentTick()); });
    scheduler.schedule([&](float) { seenByTimers.push_back(scheduler.currentTick()); }, a,
                       "update");
    EXPECT_EQ(scheduler.currentTick().number, 0u);
    // A frame of zero length counts as a tick as well. 0.1 changes when it is narrowed to float
    // and back, so the exact comparisons below would catch a time that had passed through a float.
    const double frames[] = {kFrame, 0.0, 0.1, kFrame};
    for (const double dt : frames) {
        scheduler.update(dt);
    }
    ASSERT_EQ(seenBySteps.size(), std::size(frames));
    ASSERT_EQ(seenByTimers.size(), std::size(frames));
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        EXPECT_EQ(seenBySteps[i].number, i + 1);
        EXPECT_EQ(seenByTimers[i].number, i + 1);
        EXPECT_EQ(seenBySteps[i].seconds, frames[i]);
        EXPECT_EQ(seenByTimers[i].seconds, frames[i]);
    }
    EXPECT_EQ(scheduler.currentTick().number, std::size(frames));
    EXPECT_EQ(scheduler.currentTick().seconds, kFrame);
}

// One timer and the ticks it should run on, counted from 1. An interval of 0 means every tick. A
// delay above 0 takes the place of the interval before the first call, and repeat counts the calls
// after the first, so 2 gives three calls and 0 gives one.
struct FiringCase {
    const char* name;
    float interval;
    float delay;
    unsigned repeat;
    double dt;
    int frames;
    std::vector<int> expectedFrames;
};

class SchedulerFiringTest : public SchedulerTest,
                            public ::testing::WithParamInterface<FiringCase> {};

TEST_P(SchedulerFiringTest, FiresOnTheExpectedFrames) {
    const FiringCase& c = GetParam();
    RefPtr<Target> target = makeTarget();
    std::vector<int> fired;
    scheduler.schedule([&](float) { fired.push_back(frame); }, target, "timer", c.interval,
                       c.repeat, c.delay);
    ticks(c.frames, c.dt);
    EXPECT_EQ(fired, c.expectedFrames);
    // A finite timer is gone once it has made repeat + 1 calls. With repeat 2 it is still
    // scheduled after two calls (2 <= 2) and no longer after three.
    const bool finite = c.repeat != Scheduler::kRepeatForever;
    EXPECT_EQ(scheduler.isScheduled("timer", target), !finite || fired.size() <= c.repeat);
}

// A timer that calls its target's member keeps the same frames as one with a callback.
TEST_P(SchedulerFiringTest, AMemberTimerFiresOnTheSameFrames) {
    const FiringCase& c = GetParam();
    std::vector<int> fired;
    RefPtr<Stepper> target = makeStepper([&](float) { fired.push_back(frame); });
    // The member is a template argument, so the target is both the owner of the key and the object
    // called; the journal of frames is filled by the function inside the Stepper.
    scheduler.scheduleMember<Stepper, &Stepper::step>(target, "timer", c.interval, c.repeat,
                                                      c.delay);
    ticks(c.frames, c.dt);
    EXPECT_EQ(fired, c.expectedFrames);
    const bool finite = c.repeat != Scheduler::kRepeatForever;
    EXPECT_EQ(scheduler.isScheduled("timer", target), !finite || fired.size() <= c.repeat);
}

constexpr unsigned kForever = Scheduler::kRepeatForever;

// At ticks of 0.1 s a 0.25 s timer runs at 0.3 s and carries 0.05 s over, so the next call comes
// at 0.5 s: frames 3, 5, 8, 10. A delay of 1 s at 0.25 s ticks gives frame 4, then two ticks per
// 0.5 s interval, 6 and 8. The names become part of the test names, so they must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Timers, SchedulerFiringTest,
    ::testing::Values(
        FiringCase{"EveryFrame", 0, 0, kForever, kFrame, 3, {1, 2, 3}},
        FiringCase{"TenthOfASecondAtSixtyHz", 0.1f, 0, kForever, kFrame, 30, {6, 12, 18, 24, 30}},
        // The part of a tick beyond the interval counts towards the next call.
        FiringCase{"QuarterSecondAtTenthSecondTicks", 0.25f, 0, kForever, 0.1, 10, {3, 5, 8, 10}},
        FiringCase{"OnceAfterTwoSeconds", 0, 2.0f, 0, kFrame, 150, {120}},
        FiringCase{"DelayThenTwoRepeats", 0.5f, 1.0f, 2, 0.25, 20, {4, 6, 8}},
        FiringCase{"ThreeRepeatsEveryFrame", 0, 0, 3, kFrame, 10, {1, 2, 3, 4}},
        FiringCase{"EveryFrameAfterATenthOfASecond", 0, 0.1f, kForever, kFrame, 9, {6, 7, 8, 9}},
        // A long tick gives one call, not a burst of the calls it missed.
        FiringCase{"BacklogIsDropped", 0.5f, 0, kForever, 2.0, 3, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, UpdatesGetTheFrameTimeAndIntervalTimersTheTimeSinceTheirLastCall) {
    RefPtr<Target> target = makeTarget();
    std::vector<float> updateTimes, timerTimes;
    scheduler.schedule([&](float dt) { updateTimes.push_back(dt); }, target, "update");
    scheduler.schedule([&](float dt) { timerTimes.push_back(dt); }, target, "timer", 0.1f);
    ticks(12);
    ASSERT_EQ(updateTimes.size(), 12u);
    EXPECT_FLOAT_EQ(updateTimes.front(), 1.0f / 60);
    // Twelve ticks make 0.2 s, hence two calls. Each is told the 0.1 s gathered over six ticks and
    // not the length of the last tick, with a small tolerance for the summing.
    ASSERT_EQ(timerTimes.size(), 2u);
    EXPECT_NEAR(timerTimes[0], 0.1, 1e-6);
    EXPECT_NEAR(timerTimes[1], 0.1, 1e-6);
}

TEST_F(SchedulerTest, TimerScheduledDuringATickFirstRunsOnTheNextTick) {
    RefPtr<Target> a = makeTarget();
    RefPtr<Target> b = makeTarget();
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            // The second tick schedules the same key on b once more. That must neither add a
            // second timer nor hold up the first, so b shows up once in the log.
            scheduler.schedule([&](float) { log.push_back("b"); }, b, "update");
        },
        a, "update");
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
}

// A call that schedules many timers grows the list the tick walks; the tick goes on with the
// timers it started with, in order.
TEST_F(SchedulerTest, ACallThatSchedulesManyTimersLetsTheTickFinish) {
    std::vector<RefPtr<Target>> targets;
    for (int i = 0; i < 3; ++i) {
        targets.push_back(makeTarget());
    }
    std::vector<RefPtr<Target>> newcomers;
    scheduler.schedule(
        [&](float) {
            log.push_back("first");
            for (int i = 0; i < 200; ++i) {
                // The vector keeps the new targets alive on the test's side until the ticks are
                // over.
                newcomers.push_back(makeTarget());
                scheduler.schedule([&](float) { log.push_back("new"); }, newcomers.back(),
                                   "update");
            }
        },
        targets[0], "update");
    scheduler.schedule([&](float) { log.push_back("second"); }, targets[1], "update");
    scheduler.schedule([&](float) { log.push_back("third"); }, targets[2], "update");
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    log.clear();
    ticks(1);
    // Three original timers and the 200 newcomers of the first tick. The first timer adds another
    // 200 during this tick, and those have to wait for the next one.
    ASSERT_EQ(log.size(), 203u);
    EXPECT_EQ(log[0], "first");
    EXPECT_EQ(log[1], "second");
    EXPECT_EQ(log[2], "third");
    EXPECT_EQ(std::count(log.begin(), log.end(), "new"), 200);
}

// Removed timers are tidied away target by target; every other timer runs on, and a removed
// key can be scheduled again.
TEST_F(SchedulerTest, TimersRemovedInAndOutOfATickLeaveTheOthersRunning) {
    std::vector<RefPtr<Target>> targets;
    std::vector<int> runs(6, 0);
    for (int i = 0; i < 6; ++i) {
        targets.push_back(makeTarget());
        // The index is captured by value, as the loop variable is gone by the time the timer runs.
        scheduler.schedule([&runs, i](float) { ++runs[i]; }, targets[i], "update");
    }
    scheduler.schedule([&runs](float) { ++runs[0]; }, targets[0], "other");
    // Inside a tick: target 2 loses its timer; outside: target 0 one of its two, target 4 its
    // only one; a once-only timer of target 5 ends by itself.
    scheduler.schedule([&](float) { scheduler.unschedule("update", targets[2]); }, targets[1],
                       "remover", 0.0f, 0);
    scheduler.schedule([](float) {}, targets[5], "once", 0.0f, 0);
    ticks(1);
    // Target 0 counts twice, once for each of its keys. Target 2 still counts once because its
    // timer was scheduled before the remover and had its turn first.
    EXPECT_EQ(runs, (std::vector<int>{2, 1, 1, 1, 1, 1}));
    scheduler.unschedule("other", targets[0]);
    scheduler.unschedule("update", targets[4]);
    ticks(2);
    EXPECT_EQ(runs, (std::vector<int>{4, 3, 1, 3, 1, 3}));
    const bool scheduled[] = {true, true, false, true, false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(scheduler.isScheduled("update", targets[i]), scheduled[i]) << "target " << i;
    }
    EXPECT_FALSE(scheduler.isScheduled("other", targets[0]));
    EXPECT_FALSE(scheduler.isScheduled("remover", targets[1]));
    EXPECT_FALSE(scheduler.isScheduled("once", targets[5]));
    // Adding 10 tells the new callback from the old: 1 + 10 is 11, whereas the old one would give
    // 2 and both together 12.
    scheduler.schedule([&runs](float) { runs[2] += 10; }, targets[2], "update");
    ticks(1);
    EXPECT_EQ(runs[2], 11);
}

TEST_F(SchedulerTest, TimerRemovedBeforeItsTurnInATickDoesNotRun) {
    RefPtr<Target> a = makeTarget();
    RefPtr<Target> b = makeTarget();
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            // From the second tick on the key is already gone, so this also covers unscheduling a
            // timer that does not exist.
            scheduler.unschedule("update", b);
        },
        a, "update");
    scheduler.schedule([&](float) { log.push_back("b"); }, b, "update");
    ticks(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_FALSE(scheduler.isScheduled("update", b));
}

TEST_F(SchedulerTest, TargetThatUnschedulesAndLetsGoOfItselfSurvivesItsCall) {
    bool destroyed = false;
    RefPtr<Target> owner = makeTarget(&destroyed);
    // A plain pointer, so that owner stays the only reference on the test's side. The callback
    // uses it before it lets go of owner.
    Target* target = owner.get();
    int calls = 0;
    bool aliveDuringCall = false;
    scheduler.schedule(
        [&](float) {
            ++calls;
            scheduler.unscheduleAllForTarget(target);
            // With its timers removed and this reference dropped, only a reference the scheduler
            // keeps for the length of the call can hold the target. The next line still reads
            // captures, so the callback must outlive its own removal as well.
            owner = nullptr;
            aliveDuringCall = !destroyed;
        },
        target, "update");
    ticks(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_TRUE(destroyed);
}

// Bullets and enemies update in one list: whether a timer calls a member or a callback, it
// runs in its place in the order, with the frame time, paused and removed like any other.
TEST_F(SchedulerTest, MemberTimersTakeTheirPlaceAmongCallbackTimers) {
    std::vector<float> times;
    // The name is captured as a pointer, which stays valid because the callers pass string
    // literals.
    auto member = [&](const char* name) {
        return makeStepper([this, &times, name](float dt) {
            log.push_back(name);
            times.push_back(dt);
        });
    };
    RefPtr<Stepper> a = member("a");
    RefPtr<Target> b = makeTarget();
    RefPtr<Stepper> c = member("c");
    scheduler.scheduleMember<Stepper, &Stepper::step>(a, "update");
    scheduler.schedule([&](float) { log.push_back("b"); }, b, "update");
    scheduler.scheduleMember<Stepper, &Stepper::step>(c, "update");
    ticks(1);
    scheduler.pauseTarget(a);
    ticks(1);
    scheduler.resumeTarget(a);
    scheduler.unschedule("update", c);
    ticks(1);
    // The first tick gives a, b, c; the second skips the paused a; the third has lost c. After
    // resuming, a is back in front of b, so a pause does not cost a timer its place.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "b", "c", "a", "b"}));
    // Only the member timers record times: a on ticks 1 and 3, c on ticks 1 and 2, which makes
    // four.
    EXPECT_EQ(times, (std::vector<float>(4, static_cast<float>(kFrame))));
}

TEST_F(SchedulerTest, MemberTimerWhoseTargetLetsGoOfItselfSurvivesItsCall) {
    bool destroyed = false;
    int calls = 0;
    bool aliveDuringCall = false;
    // Both are declared before the Stepper exists because its function captures them by reference;
    // target is filled in afterwards and must be set before the first tick.
    RefPtr<Stepper> owner;
    Stepper* target = nullptr;
    owner = makeStepper(
        [&](float) {
            ++calls;
            scheduler.unscheduleAllForTarget(target);
            // The running function is stored inside the Stepper, so destroying the target here
            // would destroy the function in the middle of its own call.
            owner = nullptr;
            aliveDuringCall = !destroyed;
        },
        &destroyed);
    target = owner.get();
    scheduler.scheduleMember<Stepper, &Stepper::step>(target, "update");
    ticks(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_TRUE(destroyed);
}

TEST_F(SchedulerTest, RescheduledKeyRunsAgainFromTheNextTickOnly) {
    RefPtr<Target> target = makeTarget();
    int oldCalls = 0, newCalls = 0;
    scheduler.schedule(
        [&](float) {
            ++oldCalls;
            // The old timer has to go first: scheduling a key that still exists keeps its
            // callback, and newCalls would stay at 0.
            scheduler.unschedule("update", target);
            scheduler.schedule([&](float) { ++newCalls; }, target, "update");
        },
        target, "update");
    ticks(1);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newCalls, 0);
    ticks(2);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newCalls, 2);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyChangesItsInterval) {
    RefPtr<Target> target = makeTarget();
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, target, "timer", 0.1f);
    scheduler.schedule([&](float) { calls += 100; }, target, "timer", 0.5f);
    ticks(60);
    // Sixty ticks are one second, so the first callback at the new 0.5 s interval gives 2. The old
    // interval would give about 10, and a replaced callback would add 100 per call.
    EXPECT_EQ(calls, 2);
}

// Scheduling a key again with another interval turns a per-frame timer into an interval one
// and back, from the next tick on.
TEST_F(SchedulerTest, ARescheduledIntervalTurnsATimerIntoAPerFrameOneAndBack) {
    struct Case {
        const char* name;
        float from, to;
        int framesBefore, framesAfter;
        int callsBefore, callsAfter;
    };
    const Case cases[] = {
        {"every frame, then every half second", 0.0f, 0.5f, 3, 60, 3, 2},
        {"every half second, then every frame", 0.5f, 0.0f, 10, 5, 0, 5},
        {"every frame, then every frame again", 0.0f, 0.0f, 2, 4, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Target> target = makeTarget();
        int calls = 0;
        scheduler.schedule([&](float) { ++calls; }, target, "timer", c.from);
        ticks(c.framesBefore);
        EXPECT_EQ(calls, c.callsBefore);
        // The empty callback is not taken over. The calls counted after this line come from the
        // first one, now running at the new interval.
        scheduler.schedule([](float) {}, target, "timer", c.to);
        calls = 0;
        ticks(c.framesAfter);
        EXPECT_EQ(calls, c.callsAfter);
        // The callback refers to calls, which ends with this round of the loop; a timer left
        // behind would write to it during the ticks of the next case.
        scheduler.unscheduleAll();
    }
}

TEST_F(SchedulerTest, UnscheduleAllInACallStopsTheRestOfTheTick) {
    RefPtr<Target> a = makeTarget();
    RefPtr<Target> b = makeTarget();
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            // b is still waiting for its turn in this tick and must lose it. The second tick shows
            // that a is gone too.
            scheduler.unscheduleAll();
        },
        a, "update");
    scheduler.schedule([&](float) { log.push_back("b"); }, b, "update");
    ticks(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(SchedulerTest, PausedTargetNeitherRunsNorCountsTime) {
    RefPtr<Target> target = makeTarget();
    RefPtr<Target> other = makeTarget();
    std::vector<int> fired;
    int otherCalls = 0;
    scheduler.schedule([&](float) { fired.push_back(frame); }, target, "timer", 0.1f);
    scheduler.schedule([&](float) { ++otherCalls; }, other, "update");
    ticks(3);
    scheduler.pauseTarget(target);
    EXPECT_TRUE(scheduler.isTargetPaused(target));
    EXPECT_FALSE(scheduler.isTargetPaused(other));
    ticks(100);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(otherCalls, 103);
    scheduler.resumeTarget(target);
    ticks(3);
    // Three ticks before the pause and three after it make the 0.1 s, so the call falls on frame 3
    // + 100 + 3 = 106. Had paused time counted, it would have come right after resuming, on frame
    // 104.
    EXPECT_EQ(fired, (std::vector<int>{106}));
}

} // namespace
