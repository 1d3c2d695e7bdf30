#include "engine/action/FadePulse.h"

#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "tests/engine/action/ActionFixture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace engine;
using engine::test::ActionFixture;

namespace {

using FadePulseTest = ActionFixture;

struct Pulse {
    double fade, hold;
    std::uint8_t low, high;
};

Action* composed(const Pulse& p) {
    return RepeatForever::create(Sequence::create(
        {FadeTo::create(p.fade, p.low), DelayTime::create(p.hold), FadeTo::create(p.fade, p.high)}));
}

// The pulse and the script it stands for, side by side on two nodes, give the same opacity
// after every tick, whatever the ticks are.
TEST_F(FadePulseTest, StepsAsTheRepeatedFadeHoldFadeDoes) {
    struct Case {
        const char* name;
        Pulse pulse;
        std::uint8_t startOpacity;
        std::vector<double> ticks; // repeated until 2000 ticks have run
    };
    const Case cases[] = {
        {"bullet glow at 60 fps", {0.1, 0.1, 150, 255}, 255, {1.0 / 60}},
        {"bullet glow at 600 fps", {0.1, 0.1, 150, 255}, 255, {1.0 / 600}},
        {"uneven ticks", {0.1, 0.1, 150, 255}, 255, {0.013, 0.0, 0.05, 1.0 / 60, 0.1, 0.0301}},
        {"ticks longer than a pass", {0.1, 0.1, 150, 255}, 255, {0.35, 0.7, 1.0 / 60}},
        {"ticks of exactly one part", {0.1, 0.1, 150, 255}, 255, {0.1}},
        {"starts from its own opacity", {0.25, 0.05, 0, 200}, 40, {1.0 / 60, 0.02}},
        {"no hold", {0.1, 0.0, 90, 255}, 255, {1.0 / 60}},
        {"no fade", {0.0, 0.1, 90, 255}, 255, {1.0 / 60, 0.04}},
        {"nothing takes time", {0.0, 0.0, 90, 255}, 255, {1.0 / 60}},
        {"rising", {0.15, 0.1, 255, 30}, 100, {1.0 / 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* scripted = addNode();
        Node* pulsed = addNode();
        scripted->setOpacity(c.startOpacity);
        pulsed->setOpacity(c.startOpacity);
        scripted->runAction(composed(c.pulse));
        pulsed->runAction(FadePulse::create(c.pulse.fade, c.pulse.hold, c.pulse.low, c.pulse.high));
        std::vector<int> seen;
        for (int tick = 0; tick < 2000; ++tick) {
            frames(1, c.ticks[static_cast<std::size_t>(tick) % c.ticks.size()]);
            ASSERT_EQ(pulsed->getOpacity(), scripted->getOpacity()) << "tick " << tick;
            seen.push_back(pulsed->getOpacity());
        }
        // It does pulse: both ends show up (without a fade, the top lasts no time at all).
        if (c.pulse.fade > 0.0) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), c.pulse.low), seen.end());
            EXPECT_NE(std::find(seen.begin(), seen.end(), c.pulse.high), seen.end());
        }
        EXPECT_EQ(pulsed->getNumberOfRunningActions(), 1u);
        scripted->removeFromParent();
        pulsed->removeFromParent();
    }
}

// A fade starts from whatever the opacity is when it starts, so a change from outside the
// pulse carries on as it would in the script; stopping and running the pulse again starts over.
TEST_F(FadePulseTest, FollowsOpacityChangedFromOutsideAndRestarts) {
    Node* scripted = addNode();
    Node* pulsed = addNode();
    Action* script = scripted->runAction(composed({0.1, 0.1, 150, 255}));
    Action* pulse = pulsed->runAction(FadePulse::create(0.1, 0.1, 150, 255));
    for (int tick = 0; tick < 600; ++tick) {
        if (tick % 7 == 3) {
            scripted->setOpacity(static_cast<std::uint8_t>(tick % 256));
            pulsed->setOpacity(static_cast<std::uint8_t>(tick % 256));
        }
        if (tick == 200) {
            scripted->stopAction(script);
            pulsed->stopAction(pulse);
            EXPECT_EQ(pulsed->getNumberOfRunningActions(), 0u);
        }
        if (tick == 230) {
            script = scripted->runAction(composed({0.1, 0.1, 150, 255}));
            pulse = pulsed->runAction(FadePulse::create(0.1, 0.1, 150, 255));
        }
        frames(1);
        ASSERT_EQ(pulsed->getOpacity(), scripted->getOpacity()) << "tick " << tick;
    }
}

} // namespace
