// The autopilot's bomb: pressed when a hit is near and a bomb is ready, never else.

#include "tests/platform/autopilot/AutopilotFixture.h"

#include "platform/shell/GameInput.h"

#include "tests/support/GameTest.h"

#include "Classes/objects/Bullet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using autopilot::Autopilot;
using autopilot::Mission;
using autopilot_test::activeCraft;
using autopilot_test::flyUntil;

class BattlePilotTest : public test_support::GameTest {
protected:
    // Counts the bomb's key on the road while the autopilot flies `steps` steps.
    int enterPressesOver(Autopilot& pilot, int steps) {
        int presses = 0;
        host::watchInput([&](const host::InputEvent& event) {
            presses += event.kind == host::InputEvent::Kind::Enter ? 1 : 0;
        });
        flyUntil(
            *this, pilot, [] { return false; }, steps);
        host::watchInput(nullptr);
        return presses;
    }

    // Eight enemy shots 70 px around the craft, each heading straight for it at 6 px a step:
    // no way out is clean.
    static void surroundTheCraft() {
        CGameLayer* battle = battleLayer();
        const engine::Vec2 craft = battle->getPlayer()->getPosition();
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785398f;
            const engine::Vec2 out{std::cos(angle), std::sin(angle)};
            BULLET_DATA shot;
            shot.kind = BULLET_KINDS{2};
            shot.spriteNo = 21;
            shot.speed = 360.0f;
            shot.direction = -out;
            shot.damage = 10;
            CBullet* bullet =
                CBullet::createBullet(CBullet::kEnemyBulletTag, shot, BULLET_KINDS{3});
            bullet->setPosition(craft + out * 70.0f);
            battle->addABulletBatch(bullet);
        }
    }
};

TEST_F(BattlePilotTest, TheBombGoesOffWhenAHitIsNearAndOneIsReady) {
    // Level 1 starts with a full gauge.
    ASSERT_TRUE(boot({.battleLevel = 1, .plane = 1}));
    Autopilot pilot(Mission::OneBattle);
    ASSERT_TRUE(flyUntil(
        *this, pilot, [] { return activeCraft() != nullptr; }, 600));
    EXPECT_EQ(enterPressesOver(pilot, 20), 0) << "an open sky is no reason for the bomb";

    surroundTheCraft();
    EXPECT_EQ(enterPressesOver(pilot, 2), 1);
    EXPECT_FLOAT_EQ(CGlobalData::getSingleton().superBombCharge, 0.0f) << "the gauge was spent";

    // Surrounded again at once, with the gauge empty and no bomb stored: nothing to fire.
    surroundTheCraft();
    EXPECT_EQ(enterPressesOver(pilot, 90), 0);
}

} // namespace
