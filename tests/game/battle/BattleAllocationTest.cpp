#include "tests/game/objects/FiringRangeFixture.h"

#include "tests/support/AllocationCounter.h"

namespace {

using battle_test::FiringRangeFixture;
using engine::Vec2;

class BattleAllocationTest : public FiringRangeFixture {};

// Every object of a battle finds the others without copying anything: a step in which nothing
// new is made (no wave due, no shot fired, nothing hit or collected) allocates nothing.
TEST_F(BattleAllocationTest, AStepThatMakesNothingNewAllocatesNothing) {
    CGameLayer* layer = startRange(1, 0, {200, 150});
    ASSERT_NE(layer, nullptr);
    // Enemies on their paths (each tests every step whether it rams the craft), an item
    // drifting (it looks for the craft to pull), bullets of both sides scanning for targets.
    launch(layer, 0, 0, {900, 800});
    launch(layer, 1, 9, {-100, 500});
    launch(layer, 6, 4, {700, 800});
    dropItem(layer, 11, {1100, 600});
    shoot(layer, CBullet::kPlayerBulletTag, record(0, 1, 60, {0, 1}), 0, {1200, 100});
    shoot(layer, CBullet::kEnemyBulletTag, record(2, 21, 60, {0, -1}), 3, {1000, 700});
    // Containers and caches reach their working size first, and the level music, which starts
    // 2 s into the battle, is on.
    runSeconds(1.5);
    const std::size_t enemies = layer->getAirEnemyArray().size();
    ASSERT_EQ(enemies, 3u);

    test_support::AllocationCounter counter;
    runFrames(60);
    const std::size_t allocations = counter.count();
    EXPECT_EQ(allocations, 0u);
    // Still the same scene: nothing left, nothing was hit.
    EXPECT_EQ(layer->getAirEnemyArray().size(), enemies);
    EXPECT_EQ(layer->getPlayer()->state, 2);
}

} // namespace
