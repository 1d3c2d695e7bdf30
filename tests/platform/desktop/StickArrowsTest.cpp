/*
 * Moves a single stick through positions and checks the arrow edges returned for each move. The
 * stick remembers which arrow each axis holds, so an edge depends on the moves before it.
 */
#include "platform/desktop/StickArrows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::RemoteButton;
using host::StickArrows;
using Edges = std::vector<StickArrows::Edge>;

constexpr StickArrows::Edge press(RemoteButton b) {
    return {b, true};
}
constexpr StickArrows::Edge release(RemoteButton b) {
    return {b, false};
}

TEST(StickArrowsTest, PressesAndReleasesOnceAroundTheDeadZone) {
    struct Move {
        int value;
        Edges edges;
    };
    StickArrows stick;
    // The rows share one stick, so their order matters. Pressing takes 16000, but the arrow is
    // still held at 9000 and let go at 7999; the gap keeps a stick trembling near one limit from
    // pressing again and again.
    const Move moves[] = {
        {3000, {}},                             // resting
        {15999, {}},                            // still in the dead zone
        {16000, {press(RemoteButton::Right)}},  // out
        {30000, {}},                            // held: no second press
        {9000, {}},                             // easing off, not yet released
        {7999, {release(RemoteButton::Right)}}, // back in
        {-20000, {press(RemoteButton::Left)}},  // the other way
        {20000, {release(RemoteButton::Left), press(RemoteButton::Right)}}, // straight across
        {0, {release(RemoteButton::Right)}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.value);
        EXPECT_EQ(stick.moveX(move.value), move.edges);
    }
}

TEST(StickArrowsTest, AxesAreIndependentAndDownIsPositive) {
    StickArrows stick;
    EXPECT_EQ(stick.moveY(-32768), (Edges{press(RemoteButton::Up)}));
    EXPECT_EQ(stick.moveX(32767), (Edges{press(RemoteButton::Right)}));
    // Crossing over in one move releases the old arrow before pressing the new one, so opposite
    // arrows are never held together.
    EXPECT_EQ(stick.moveY(32767), (Edges{release(RemoteButton::Up), press(RemoteButton::Down)}));
    // The gamepad goes away while both are held.
    EXPECT_EQ(stick.releaseAll(),
              (Edges{release(RemoteButton::Right), release(RemoteButton::Down)}));
    EXPECT_EQ(stick.releaseAll(), Edges{});
}

} // namespace
