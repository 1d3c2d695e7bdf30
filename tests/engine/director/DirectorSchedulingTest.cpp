/*
 * Checks that actions have already moved a node when its scheduled callback reads the position in
 * the same frame.
 */
#include "engine/action/MoveBy.h"
#include "engine/director/Director.h"
#include "tests/engine/action/ActionFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// ---- Through the director: actions first, then updates ----

using DirectorSchedulingTest = engine::test::ActionFixture;

TEST_F(DirectorSchedulingTest, ActionsAreSteppedBeforeTheFramesUpdates) {
    Node* node = addNode({0, 0});
    node->runAction(MoveBy::create(1.0, {60, 0}));
    std::vector<float> seen;
    node->schedule([&](float) { seen.push_back(node->getPositionX()); }, "watch");
    frames(2);
    ASSERT_EQ(seen.size(), 2u);
    // The move covers 1 unit a frame; had updates run first, the callback would see 0, then 1.
    EXPECT_NEAR(seen[0], 1, 1e-4);
    EXPECT_NEAR(seen[1], 2, 1e-4);
}

} // namespace
