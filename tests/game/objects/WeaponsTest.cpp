/*
 * Checks how the player's craft shoots: which components a volley calls, what bullets a component
 * lays out, how the rockets change sides and when the volley clock ticks. The tests put a craft on
 * a range at a known point, empty the two bullet batches, fire by calling the craft or by stepping
 * frames, and read the result back through playerBullets. The schedule test needs no stage, since
 * it asks CPlayer for the components directly. Planes count from 0 in the tables and calls, but
 * the trace messages print them from 1. The last test runs a whole battle and looks for traces of
 * fire from both sides.
 */
#include "tests/game/objects/FiringRangeFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using battle_test::FiringRangeFixture;
using engine::Vec2;

class WeaponsTest : public FiringRangeFixture {
protected:
    // The player bullets in both batches, oldest first.
    static std::vector<CBullet*> playerBullets(CGameLayer* layer) {
        std::vector<CBullet*> out;
        // Everything from bulletBatch comes before anything from aBulletBatch. An index therefore
        // follows the firing order only when the bullets share one batch, as they must in the two
        // tests that index the result.
        for (engine::SpriteBatchNode* batch : {layer->bulletBatch, layer->aBulletBatch}) {
            for (engine::Node* child : batch->getChildren()) {
                auto* b = dynamic_cast<CBullet*>(child);
                // The cast gives null for children that are not bullets. The tag is needed as
                // well, because enemy bullets also live in aBulletBatch.
                if (b && b->getTag() == CBullet::kPlayerBulletTag) {
                    out.push_back(b);
                }
            }
        }
        return out;
    }

    // Empties both batches whatever their children are, so that later counts start from zero. Call
    // playerBullets again afterwards instead of keeping a list taken before.
    static void clearBullets(CGameLayer* layer) {
        layer->bulletBatch->removeAllChildren();
        layer->aBulletBatch->removeAllChildren();
    }

    // Takes the plane from 0 and the volley number from 1, and keeps the order in which the
    // schedule lists the components.
    static std::vector<int> componentsOf(int plane, int power, int n) {
        const CPlayer::Volley volley = CPlayer::volleyComponents(PLAYER_KINDS{plane}, power, n);
        return {volley.begin(), volley.end()};
    }
};

// Which components each volley calls, volleys 1 to 20: one mask per component, X = fires.
TEST_F(WeaponsTest, VolleyComponentsByPlaneAndPower) {
    // Character n - 1 of a mask belongs to volley n. Twenty volleys cover every row's full cycle:
    // the longest is plane 2, which mixes steps of 2, 4 and 3 and so repeats after 12.
    const std::string every = "XXXXXXXXXXXXXXXXXXXX";
    const std::string none = "....................";
    const std::string notBy5 = "XXXX.XXXX.XXXX.XXXX.";
    const std::string by5 = "....X....X....X....X";
    const std::string odd = "X.X.X.X.X.X.X.X.X.X.";
    const std::string even = ".X.X.X.X.X.X.X.X.X.X";
    const std::string by4 = "...X...X...X...X...X";
    const std::string by3 = "..X..X..X..X..X..X..";
    struct Case {
        int plane, power;
        std::string masks[4]; // components 00, 01, 02, 03
    };
    const Case cases[] = {
        {0, 0, {notBy5, by5, none, none}},     {0, 1, {notBy5, by5, notBy5, none}},
        {0, 2, {notBy5, by5, notBy5, notBy5}}, {1, 0, {odd, none, none, none}},
        {1, 1, {odd, by4, none, none}},        {1, 2, {even, by4, even, none}},
        {2, 0, {even, every, by4, by3}},       {2, 1, {even, every, by4, by3}},
        {2, 2, {even, every, by4, by3}},       {3, 0, {even, none, none, none}},
        {3, 1, {even, even, none, none}},      {3, 2, {even, none, by4, none}},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(testing::Message()
                         << "plane " << c.plane + 1 << " power " << c.power << " volley " << n);
            const std::vector<int> fired = componentsOf(c.plane, c.power, n);
            std::vector<int> expected;
            for (int component = 0; component < 4; ++component) {
                // The volley number starts at 1 and the string at 0: for volley 5 the by5 mask is
                // read at index 4, which is its first X.
                if (c.masks[component][static_cast<std::size_t>(n - 1)] == 'X') {
                    expected.push_back(component);
                }
            }
            // Same set; the order is checked below.
            std::vector<int> sorted = fired;
            // The expected list grows in ascending component order, so the fired list has to be
            // sorted before the two can match. Sorting keeps duplicates, so a component called
            // twice in one volley still fails.
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, expected);
        }
    }
    // The order within a volley is the order the schedules list.
    EXPECT_EQ(componentsOf(2, 0, 12), (std::vector<int>{0, 2, 3, 1}));
    // Volley 8 is even and a multiple of 4, so all three components in this row fire, and
    // component 01 comes last despite its lower number.
    EXPECT_EQ(componentsOf(1, 2, 8), (std::vector<int>{0, 2, 1}));
    // Volley 7 is not a multiple of 5, which leaves component 01 out and keeps the other three.
    EXPECT_EQ(componentsOf(0, 2, 7), (std::vector<int>{0, 2, 3}));
}

// Fires one component once from a known point and compares bullet i with row i of the table, so
// the order of the rows is part of what is tested. Components 01 and 03 of plane 0 are not in the
// table: they launch rockets, which the next test covers.
TEST_F(WeaponsTest, ComponentsLayOutTheirBullets) {
    struct Bullet {
        int spriteNo, recordKind;
        float ox, oy; // in the bullet's size, or pixels
        // Need not have length 1, because it is normalized before the comparison.
        Vec2 towards;
        // A heavy bullet does 10 damage whatever the craft's attack is.
        bool heavy = false;
        bool pixels = false;
    };
    struct Case {
        int plane, component;
        std::vector<Bullet> bullets;
    };
    const Vec2 up{0, 1};
    const Case cases[] = {
        // The laser's record kind stays with the plain bullets after it.
        {0,
         0,
         {{2, 10, 0, 0.2f, up},
          {1, 10, -1, 0, up},
          {1, 10, -2, -0.2f, up},
          {1, 10, 1, 0, up},
          {1, 10, 2, -0.2f, up}}},
        {0,
         2,
         {{3, 0, -3, -0.4f, up},
          {3, 0, 3, -0.4f, up},
          {4, 0, -0.5f, -0.33f, {-0.469f, 0.883f}},
          {4, 0, 0.5f, -0.33f, {0.469f, 0.883f}}}},
        {1,
         0,
         {{6, 0, -1.3f, 0, up},
          {6, 0, -1.8f, -0.2f, up},
          {6, 0, -0.2f, 0.2f, up},
          {6, 0, 0.2f, 0.2f, up},
          {6, 0, 1.3f, 0, up},
          {6, 0, 1.8f, -0.2f, up}}},
        {1,
         1,
         {{7, 0, -0.2f, 0.2f, up},
          {7, 0, 0.2f, 0.2f, up},
          {7, 0, -0.8f, 0, up},
          {7, 0, 0.8f, 0, up},
          {4, 0, -0.5f, -0.33f, {-0.07f, 0.99f}},
          {4, 0, 0.5f, -0.33f, {0.07f, 0.99f}}}},
        {1, 2, {{5, 0, -0.5f, -0.33f, {-0.2f, 0.978f}}, {5, 0, 0.5f, -0.33f, {0.2f, 0.978f}}}},
        // No schedule of planes 2 and 4 calls component 03: it has no bullets for them.
        {1, 3, {}},
        {2, 0, {{6, 0, -1, 0.2f, up}, {6, 0, 1, 0.2f, up}}},
        {2, 1, {{4, 0, 0, 0.2f, up}}},
        {2,
         2,
         {{6, 0, -1.5f, 0, up}, {6, 0, -2, -0.2f, up}, {6, 0, 1.5f, 0, up}, {6, 0, 2, -0.2f, up}}},
        {2,
         3,
         {{7, 0, -1.3f, 0, up},
          {7, 0, -1.8f, -0.2f, up},
          {7, 0, 1.3f, 0, up},
          {7, 0, 1.8f, -0.2f, up}}},
        {3, 0, {{5, 0, 0, 0.2f, up, true}, {5, 0, -1, 0, up, true}, {5, 0, 1, 0, up, true}}},
        {3, 1, {{4, 0, -2, 0, up}, {4, 0, 2, 0, up}}},
        {3,
         2,
         {{8, 0, -20, 0, {-0.07f, 0.99f}, false, true},
          {8, 0, 20, 0, {0.07f, 0.99f}, false, true},
          {8, 0, -20, 0, {0.07f, 0.99f}, false, true},
          {8, 0, 20, 0, {-0.07f, 0.99f}, false, true}}},
        {3, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "plane " << c.plane + 1 << " component 0" << c.component);
        // Every case starts its own range, so nothing fired or toggled in one case reaches the
        // next.
        CGameLayer* layer = startRange(1, c.plane, Vec2{640, 300});
        ASSERT_NE(layer, nullptr);
        CPlayer* craft = layer->getPlayer();
        // Any value but 10 would do: it must differ from the heavy damage, or the two kinds of
        // bullet could not be told apart below.
        craft->stats.attack = 7;
        clearBullets(layer);
        switch (c.component) {
        case 0:
            craft->level00Fire();
            break;
        case 1:
            craft->level01Fire();
            break;
        case 2:
            craft->level02Fire();
            break;
        // Reached for component 03. For planes 1 and 3 the expected list is empty, so the call has
        // to add nothing.
        default:
            craft->level03Fire();
            break;
        }
        const std::vector<CBullet*> fired = playerBullets(layer);
        // This must stop the test on a mismatch, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(fired.size(), c.bullets.size());
        for (std::size_t i = 0; i < fired.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "bullet " << i);
            const CBullet* b = fired[i];
            const Bullet& e = c.bullets[i];
            EXPECT_EQ(b->getParent(), layer->bulletBatch);
            EXPECT_EQ(b->spriteNo, e.spriteNo);
            EXPECT_EQ(b->kind, BULLET_KINDS{e.recordKind});
            EXPECT_EQ(b->damage, e.heavy ? 10 : 7);
            EXPECT_EQ(b->speed, 900.0f);
            const Vec2 dir = e.towards.normalized();
            EXPECT_NEAR(b->direction.x, dir.x, 1e-5f);
            EXPECT_NEAR(b->direction.y, dir.y, 1e-5f);
            const engine::Size size = b->getContentSize();
            // Offsets are scaled by the bullet's own size unless given in pixels. An ox of -1 puts
            // the bullet one bullet width left of 640, while the pixel offset -20 puts it at 620.
            const Vec2 offset =
                e.pixels ? Vec2{e.ox, e.oy} : Vec2{e.ox * size.width, e.oy * size.height};
            EXPECT_NEAR(b->getPositionX(), 640 + offset.x, 1e-3f);
            EXPECT_NEAR(b->getPositionY(), 300 + offset.y, 1e-3f);
        }
    }
}

// Fires four rockets through two different components and expects strict left, right, left, right.
// With a toggle for each component, the second rocket would start on the left again.
TEST_F(WeaponsTest, RocketsAlternateSidesUnderTheWings) {
    CGameLayer* layer = startRange(1, 0, Vec2{640, 300});
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    clearBullets(layer);
    // Components 01 and 03 share one toggle.
    craft->level01Fire();
    craft->level03Fire();
    craft->level01Fire();
    craft->level01Fire();
    const std::vector<CBullet*> rockets = playerBullets(layer);
    ASSERT_EQ(rockets.size(), 4u);
    // The rockets are measured from a point one fifth of the craft's height below its centre,
    // which is at y 300.
    const float belly = 300 - 0.2f * craft->getContentSize().height;
    for (std::size_t i = 0; i < rockets.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "rocket " << i);
        const CBullet* r = rockets[i];
        const bool right = i % 2 == 1; // left first: the toggle starts even
        EXPECT_EQ(r->getParent(), layer->aBulletBatch);
        EXPECT_EQ(r->kind, BULLET_KINDS{right ? 19 : 18});
        EXPECT_EQ(r->spriteNo, 24);
        EXPECT_EQ(r->speed, 600.0f);
        EXPECT_EQ(r->damage, craft->stats.attack);
        EXPECT_FALSE(r->isFlipY());
        // Signed distance from the craft's centre. The launch point is checked as a range, not a
        // fixed spot: a rocket at x 610 gives -30, which is on the left and within 20 to 40.
        const float x = r->getPositionX() - 640;
        EXPECT_GE(std::abs(x), 20.0f);
        EXPECT_LE(std::abs(x), 40.0f);
        EXPECT_EQ(x > 0, right);
        EXPECT_LE(std::abs(r->getPositionY() - belly), 40.0f);
    }
    // The toggle counts rockets and its parity picks the side, so after four shots it stands at 4
    // and not back at 0.
    EXPECT_EQ(craft->rocketToggle, 4);
}

TEST_F(WeaponsTest, TheVolleyClockResetsAndWrapsAfter501) {
    CGameLayer* layer = startRange(1, 1, Vec2{640, 300});
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    // Timer and power are set by hand, but volleyCount is not: the first check relies on
    // startRange leaving it at 0.
    craft->fireTimer = 0.0f;
    craft->powerLevel = 0;
    clearBullets(layer);

    // Volley 1 (odd: plane 2 fires); the extra 0.05 s is dropped, not carried.
    craft->fireBullet(0.15f);
    EXPECT_EQ(craft->volleyCount, 1);
    EXPECT_EQ(craft->fireTimer, 0.0f);
    EXPECT_EQ(playerBullets(layer).size(), 6u);
    craft->fireBullet(0.1f); // not above 0.1 yet
    EXPECT_EQ(craft->volleyCount, 1);
    // The timer now holds 0.11, which is above the limit, so volley 2 is counted even though plane
    // 1 has nothing to fire on it.
    craft->fireBullet(0.01f);
    EXPECT_EQ(craft->volleyCount, 2); // even: nothing
    EXPECT_EQ(playerBullets(layer).size(), 6u);

    // 501 fires (odd), then the count starts again at 1 (odd), never at 502 (even).
    craft->volleyCount = 500;
    clearBullets(layer);
    craft->fireBullet(0.2f);
    // The count returns to 0 in the same call that fires volley 501. That volley is odd and no
    // multiple of 4, so component 00 alone adds its six bullets.
    EXPECT_EQ(craft->volleyCount, 0);
    EXPECT_EQ(playerBullets(layer).size(), 6u);
    craft->fireBullet(0.2f);
    EXPECT_EQ(craft->volleyCount, 1);
    EXPECT_EQ(playerBullets(layer).size(), 12u);
}

TEST_F(WeaponsTest, ActiveCraftFiresOnTheFirstFrameAfterEachTenthOfASecond) {
    CGameLayer* layer = startRange(1, 2, Vec2{640, 300});
    ASSERT_NE(layer, nullptr);
    CPlayer* craft = layer->getPlayer();
    craft->powerLevel = 0;
    craft->fireTimer = 0.0f;
    craft->volleyCount = 0;
    int volleys = 0;
    int frames = 0;
    int last = 0;
    while (volleys < 5) {
        step();
        ++frames;
        // A change of volleyCount marks a volley, and last makes sure it is counted once. Six
        // frames add up to just 0.1 s, which is not yet above the limit, hence seven for each
        // volley and 35 for five.
        if (craft->volleyCount != last) {
            last = craft->volleyCount;
            ++volleys;
            // Seven frames of 1/60 s is the first frame boundary past 0.1 s.
            EXPECT_EQ(frames, 7 * volleys);
        }
    }
    // Plane 3 holds its power level at 2 whatever it was.
    EXPECT_EQ(craft->powerLevel, 2);
    // The craft does not fire outside its active state.
    craft->setAutoFly();
    // Taken after the switch to auto flight. Half a second is 30 frames, enough for four more
    // volleys if the craft were still firing.
    const int count = craft->volleyCount;
    runSeconds(0.5);
    EXPECT_EQ(craft->volleyCount, count);
}

// A full battle left to itself: the craft shoots the waves down, the enemies shoot back from
// their attack pauses, and the wrecks drop items that the craft picks up.
TEST_F(WeaponsTest, AHeadlessBattleExchangesFire) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bullet/Bullet.plist",
                                                                    "bullet/Bullet.png");
    CGameLayer* layer = startBattle(1, 0);
    ASSERT_NE(layer, nullptr);
    CGlobalData& data = CGlobalData::getSingleton();
    bool enemyFire = false;
    bool playerFire = false;
    bool items = false;
    bool collected = false;
    // Remembered before the battle, so that a rise can be told from coins the player already had.
    const float coins = data.goldCoins;
    // Gives up after 3600 frames, which is 60 seconds of play, and stops sooner once all four
    // signs have been seen.
    for (int i = 0; i < 60 * 60 && !(enemyFire && playerFire && items && collected); ++i) {
        // Sweep the craft across the lower screen so it meets every lane.
        if (CPlayer* craft = layer->getPlayer(); craft && craft->state == 2) {
            // The sine carries the craft between x 140 and x 1140, and one full sweep takes about
            // 565 frames, a little over nine seconds.
            craft->setPosition(640 + 500 * std::sin(static_cast<float>(i) / 90.0f), 120);
        }
        step();
        for (engine::Node* child : layer->aBulletBatch->getChildren()) {
            // The flags stay set once raised, because a bullet or an item may be gone again by the
            // frame in which the last sign appears.
            enemyFire = enemyFire || child->getTag() == CBullet::kEnemyBulletTag;
        }
        playerFire = playerFire || !layer->bulletBatch->getChildren().empty();
        items = items || !layer->itemBatch->getChildren().empty();
        // Either gain counts as a pick-up. The player is fetched again and tested for null in each
        // frame, as it may no longer be there.
        collected = collected || data.goldCoins > coins ||
                    (layer->getPlayer() && layer->getPlayer()->powerLevel > 0);
    }
    EXPECT_TRUE(playerFire);
    EXPECT_TRUE(enemyFire);
    EXPECT_TRUE(items);
    EXPECT_TRUE(collected);
    EXPECT_GT(data.killNum, 0);
    EXPECT_GT(data.score, 0);
}

} // namespace
