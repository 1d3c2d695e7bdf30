#include "platform/shell/ReplayRecorder.h"
#include "platform/shell/GameInput.h"
#include "platform/shell/ReplayPlayer.h"

#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::InputEvent;
using Kind = InputEvent::Kind;

// A state that is only the number of times it was asked for: every check differs from the
// one before, so a check taken at the wrong moment shows.
struct CountingState {
    std::uint64_t asked = 0;
    host::StateCheck operator()() {
        ++asked;
        return {asked, {{"asked", asked, asked * 31}}};
    }
};

// An input source that delivers its inputs inside the host's step, as the autopilot does.
class StepInputs : public host::InputSource {
public:
    void beforeStep(std::uint64_t step) override {
        if (step == 4) {
            host::deliverInput({Kind::Enter});
        }
    }
};

class ReplayRecorderTest : public test_support::GameTest {};

// Whatever way an input takes into the game (the host's calls between steps, an input source
// inside a step, deliverInput itself), the recording holds it once, after the right count of
// steps, exactly as delivered.
TEST_F(ReplayRecorderTest, TheRoadRecordsExactlyWhatWasDelivered) {
    CountingState state;
    host::Replay start;
    start.build = "test";
    host::ReplayRecorder recorder(start, std::ref(state));
    host().watchSteps([&recorder](std::uint64_t steps) { recorder.afterStep(steps); });
    StepInputs source;
    host().feedFrom(&source);

    std::vector<host::ReplayInput> delivered;
    host().arrowPressed(6);
    delivered.push_back({0, {Kind::ArrowPressed, 6, {}}});
    step();
    host().tap({12.5f, 700.25f}, 3);
    delivered.push_back({1, {Kind::TouchBegan, 3, {12.5f, 700.25f}}});
    delivered.push_back({1, {Kind::TouchEnded, 3, {12.5f, 700.25f}}});
    runFrames(3);
    delivered.push_back({4, {Kind::Enter, 0, {}}}); // the source's, inside step 5
    step();
    host().recreateSurface();
    delivered.push_back({5, {Kind::SurfaceLost, 0, {}}});
    host::deliverInput({Kind::Back});
    delivered.push_back({5, {Kind::Back, 0, {}}});
    host().feedFrom(nullptr);

    const host::Replay& recorded = recorder.finish();
    EXPECT_EQ(recorded.inputs, delivered);
    EXPECT_EQ(recorded.endStep, 5u);
    EXPECT_EQ(recorded.build, "test");
    // Nothing after the end is taken.
    host().backPressed();
    EXPECT_EQ(recorder.finish().inputs.size(), delivered.size());
    host().watchSteps(nullptr);
}

TEST_F(ReplayRecorderTest, ChecksComeEveryThreeHundredStepsRightAfterTheirStep) {
    CountingState state;
    host::ReplayRecorder recorder({}, std::ref(state));
    host().watchSteps([&recorder](std::uint64_t steps) { recorder.afterStep(steps); });
    runFrames(899);
    EXPECT_EQ(state.asked, 2u) << "at 300 and 600";
    step();
    const host::Replay& recorded = recorder.finish();
    ASSERT_EQ(recorded.checks.size(), 3u);
    EXPECT_EQ(recorded.checks[0].step, 300u);
    EXPECT_EQ(recorded.checks[2].step, 900u);
    EXPECT_EQ(recorded.checks[2].state.digest, 3u);
    EXPECT_EQ(recorded.end.digest, 4u) << "the end is read when the run stops";
    host().watchSteps(nullptr);
}

// ---- Playing back ----

host::StateCheck at(std::uint64_t value) {
    return {value, {{"craft", 1, value}}};
}

struct Playback {
    host::Replay replay;
    std::uint64_t stateNow = 0;
    std::vector<host::ReplayInput> delivered;
    std::uint64_t stepNow = 0;
    int stops = 0;
    host::ReplayPlayer player{replay, [this] { return at(stateNow); },
                              [this](const InputEvent& event) {
                                  delivered.push_back({stepNow, event});
                              }};

    explicit Playback(host::Replay played) : replay(std::move(played)) {
        player.whenDiverged([this] { ++stops; });
    }
    void before(std::uint64_t step) {
        stepNow = step;
        player.beforeStep(step);
    }
};

host::Replay threeSteps() {
    host::Replay replay;
    replay.inputs = {{0, {Kind::Center}},
                     {2, {Kind::ArrowPressed, 5}},
                     {2, {Kind::ArrowReleased, 9}},
                     {3, {Kind::Back}}};
    replay.checks = {{2, at(20)}};
    replay.endStep = 3;
    replay.end = at(30);
    return replay;
}

// Each input goes in once, before its step, even when the host asks for a step again (no step
// runs in the background); the inputs of the last step go in when the run stops.
TEST(ReplayPlayerTest, EachInputGoesInOnceBeforeItsStep) {
    Playback playback(threeSteps());
    playback.before(0);
    playback.before(0);
    playback.before(1);
    playback.stateNow = 20;
    playback.before(2);
    playback.before(2);
    EXPECT_EQ(playback.delivered.size(), 3u);
    playback.stateNow = 30;
    playback.stepNow = 3;
    EXPECT_EQ(playback.player.finish(3), at(30));
    EXPECT_EQ(playback.delivered, playback.replay.inputs);
    EXPECT_FALSE(playback.player.divergence());
    EXPECT_EQ(playback.player.divergenceLine(), "");
    EXPECT_EQ(playback.stops, 0);
}

// A check is the state before its step's inputs: it is compared before they go in, and the
// first difference stops the playing there, said once.
TEST(ReplayPlayerTest, TheFirstDifferenceStopsThePlaying) {
    Playback playback(threeSteps());
    playback.before(0);
    playback.before(1);
    playback.stateNow = 21;
    playback.before(2);
    EXPECT_EQ(playback.stops, 1);
    ASSERT_TRUE(playback.player.divergence());
    EXPECT_EQ(playback.player.divergence()->step, 2u);
    EXPECT_EQ(playback.delivered.size(), 1u) << "nothing after the difference";
    playback.before(3);
    playback.player.finish(3);
    EXPECT_EQ(playback.stops, 1);
    EXPECT_EQ(playback.delivered.size(), 1u);
    EXPECT_EQ(playback.player.divergenceLine(),
              "the replay went another way at step 2: the game's state differs from the "
              "recording's in craft");
}

TEST(ReplayPlayerTest, AGameThatStopsEarlyOrEndsElsewhereHasGoneAnotherWay) {
    Playback early(threeSteps());
    early.stateNow = 20;
    early.before(0);
    early.before(1);
    early.before(2);
    early.player.finish(2);
    ASSERT_TRUE(early.player.divergence());
    EXPECT_NE(early.player.divergenceLine().find("stopped after 2 steps, the recording after 3"),
              std::string::npos)
        << early.player.divergenceLine();

    Playback elsewhere(threeSteps());
    elsewhere.stateNow = 20;
    for (std::uint64_t step = 0; step < 3; ++step) {
        elsewhere.before(step);
    }
    elsewhere.stateNow = 31;
    elsewhere.player.finish(3);
    ASSERT_TRUE(elsewhere.player.divergence());
    EXPECT_EQ(elsewhere.player.divergence()->step, 3u);
    EXPECT_EQ(elsewhere.stops, 1);
}

TEST(StateCheckTest, TheDifferenceNamesTheGroupsAndTheirCounts) {
    const host::StateCheck recorded{1, {{"data", 1, 5}, {"enemies", 12, 7}, {"bullets", 3, 9}}};
    host::StateCheck now = recorded;
    EXPECT_EQ(host::describeDifference(recorded, now), "");
    now.digest = 2;
    now.groups[1] = {"enemies", 11, 7};
    now.groups[2].digest = 10;
    EXPECT_EQ(host::describeDifference(recorded, now), "enemies (12 recorded, 11 now), bullets");
    now.groups.pop_back();
    now.groups.push_back({"bombs", 1, 1});
    EXPECT_EQ(host::describeDifference(recorded, now),
              "enemies (12 recorded, 11 now), bullets (not in this build), bombs (not in the "
              "recording)");
    EXPECT_EQ(host::digestHex(0xabc), "0000000000000abc");
}

} // namespace
