/*
 * Feeds d-pad buttons and stick positions of numbered pads into one PadPresses and checks the
 * edges each call returns. An edge appears only when a button goes from held by nobody to held, or
 * back, so several sources can share one arrow. The calls in a test build on each other, as the
 * object remembers who holds what.
 */
#include "platform/desktop/PadPresses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::PadPresses;
using host::RemoteButton;
using Edges = std::vector<PadPresses::Edge>;

constexpr PadPresses::Edge press(RemoteButton b) {
    return {b, true};
}
constexpr PadPresses::Edge release(RemoteButton b) {
    return {b, false};
}

TEST(PadPressesTest, DpadAndStickPushingTheSameWayMakeOnePressAndOneRelease) {
    PadPresses pads;
    EXPECT_EQ(pads.buttonDown(1, RemoteButton::Left), Edges{press(RemoteButton::Left)});
    EXPECT_EQ(pads.stickX(1, -30000), Edges{});
    EXPECT_EQ(pads.buttonUp(1, RemoteButton::Left), Edges{});
    // The stick still holds it.
    EXPECT_EQ(pads.stickX(1, 0), Edges{release(RemoteButton::Left)});
}

TEST(PadPressesTest, TwoPadsShareTheArrowsUntilTheLastLetsGo) {
    PadPresses pads;
    // Negative Y is up, so this stick and the other pad's d-pad hold the same button.
    EXPECT_EQ(pads.stickY(1, -32768), Edges{press(RemoteButton::Up)});
    EXPECT_EQ(pads.buttonDown(2, RemoteButton::Up), Edges{});
    EXPECT_EQ(pads.stickY(1, 0), Edges{});
    EXPECT_EQ(pads.buttonUp(2, RemoteButton::Up), Edges{release(RemoteButton::Up)});
}

TEST(PadPressesTest, ARepeatedDownOrAStrayUpChangesNothing) {
    PadPresses pads;
    EXPECT_EQ(pads.buttonDown(3, RemoteButton::Back), Edges{press(RemoteButton::Back)});
    EXPECT_EQ(pads.buttonDown(3, RemoteButton::Back), Edges{});
    // Pad 4 never pressed Back, so its release must not end pad 3's hold; the last real release
    // below still gives its edge.
    EXPECT_EQ(pads.buttonUp(4, RemoteButton::Back), Edges{});
    EXPECT_EQ(pads.buttonUp(3, RemoteButton::Right), Edges{});
    EXPECT_EQ(pads.buttonUp(3, RemoteButton::Back), Edges{release(RemoteButton::Back)});
    EXPECT_EQ(pads.buttonUp(3, RemoteButton::Back), Edges{});
}

TEST(PadPressesTest, ARemovedPadReleasesWhatOnlyItHeld) {
    PadPresses pads;
    pads.stickX(1, 32767);                   // pad 1: right, by its stick
    pads.buttonDown(1, RemoteButton::Down);  // and down, by its d-pad
    pads.buttonDown(2, RemoteButton::Right); // pad 2 holds right too
    const Edges removed = pads.padRemoved(1);
    // Right is missing here because pad 2 still holds it; it is released only when that pad goes
    // too.
    EXPECT_EQ(removed, Edges{release(RemoteButton::Down)});
    EXPECT_EQ(pads.padRemoved(1), Edges{});
    // Plugged in again, its stick starts from rest: no release is owed for the old push.
    EXPECT_EQ(pads.stickX(1, 0), Edges{});
    EXPECT_EQ(pads.padRemoved(2), Edges{release(RemoteButton::Right)});
}

} // namespace
