#include "Classes/app/AppDelegate.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/objects/Boss03.h"
#include "Classes/objects/Player.h"

#include "tests/support/GameTest.h"

#include "engine/scene/SpriteBatchNode.h"

#include <string>

namespace {

using test_support::GameTest;

class PeakFightTest : public GameTest {
protected:
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            step();
        }
    }
    std::size_t enemyBullets(const CGameLayer& battle) const {
        return battle.aBulletBatch->getChildrenCount() + battle.bBulletBatch->getChildrenCount() +
               battle.airBulletBatch->getChildrenCount();
    }
};

// The launch flag takes boss 3's fight to its heaviest moment and keeps it there: long past
// the craft's 10 s of power 2 and several of the boss's volleys, everything is still in the air.
TEST_F(PeakFightTest, ThePeakFightLaunchHoldsBoss3sHeaviestMoment) {
    AppDelegate::LaunchOptions launch;
    launch.peakFight = true;
    ASSERT_TRUE(boot(launch));
    step();
    const CGameLayer* battle = runningLayerAs<CGameLayer>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->levelId, 3);

    int ran = 1;
    for (int checkpoint : {300, 1200}) {
        steps(checkpoint - ran);
        ran = checkpoint;
        SCOPED_TRACE("after " + std::to_string(checkpoint) + " steps");
        ASSERT_EQ(battle->getBossEnemyArray().size(), 1u);
        EXPECT_NE(dynamic_cast<const CBoss03*>(battle->getBossEnemyArray().front()), nullptr);
        EXPECT_EQ(battle->getAirEnemyArray().size(), 30u);
        EXPECT_EQ(battle->getPlayer()->powerLevel, 2);
        // Rings, wall and spiral together are well over a hundred bullets.
        EXPECT_GT(enemyBullets(*battle), 100u);
        EXPECT_GT(battle->bulletBatch->getChildrenCount(), 20u);
    }
}

} // namespace
