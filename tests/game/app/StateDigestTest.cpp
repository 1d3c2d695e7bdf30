#include "Classes/app/StateDigest.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/objects/Enemy.h"

#include "tests/support/GameTest.h"

#include "engine/base/LibraryRandom.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

using test_support::GameTest;

// The names of the groups whose digest or count differ.
std::set<std::string> differing(const StateDigest& a, const StateDigest& b) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < a.groups.size() && i < b.groups.size(); ++i) {
        if (a.groups[i].digest != b.groups[i].digest || a.groups[i].count != b.groups[i].count) {
            names.insert(a.groups[i].name);
        }
    }
    return names;
}

class StateDigestTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(boot({1, std::nullopt, false}));
        runFrames(900);
        ASSERT_NE(battleLayer(), nullptr);
    }

    CEnemy* firstEnemy() {
        for (engine::Node* node : battleLayer()->airLayer->getChildren()) {
            if (auto* enemy = dynamic_cast<CEnemy*>(node)) {
                return enemy;
            }
        }
        return nullptr;
    }
};

// Reading the digest takes no number from the game's random stream and changes nothing it
// reads: read twice, it is the same, and the game draws on as it would have.
TEST_F(StateDigestTest, ReadingItChangesNothing) {
    const std::uint64_t random = engine::libraryRandomState();
    const StateDigest first = digestGameState();
    EXPECT_EQ(engine::libraryRandomState(), random);
    const long next = lrand48();
    engine::setLibraryRandomState(random);
    const StateDigest second = digestGameState();
    EXPECT_EQ(second.digest, first.digest);
    EXPECT_EQ(lrand48(), next);
    engine::setLibraryRandomState(random);
}

// Each change shows in its own group only: an enemy moved by a hundredth of a point, a point
// of score, one draw of the random stream.
TEST_F(StateDigestTest, AChangeShowsInItsOwnGroup) {
    const StateDigest before = digestGameState();
    std::set<std::string> names;
    for (const StateDigest::Group& group : before.groups) {
        names.insert(group.name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"data", "random", "layer", "battle", "craft", "enemies",
                                            "bosses", "bullets", "items", "bombs"}));

    CEnemy* enemy = firstEnemy();
    ASSERT_NE(enemy, nullptr);
    enemy->setPosition(enemy->getPosition() + engine::Vec2{0.01f, 0.0f});
    const StateDigest moved = digestGameState();
    EXPECT_NE(moved.digest, before.digest);
    EXPECT_EQ(differing(before, moved), std::set<std::string>{"enemies"});

    CGlobalData::getSingleton().score += 1;
    const StateDigest scored = digestGameState();
    EXPECT_EQ(differing(moved, scored), std::set<std::string>{"data"});

    const std::uint64_t random = engine::libraryRandomState();
    lrand48();
    EXPECT_EQ(differing(scored, digestGameState()), std::set<std::string>{"random"});
    engine::setLibraryRandomState(random);
}

TEST_F(StateDigestTest, TheGroupsCountTheirObjects) {
    const StateDigest digest = digestGameState();
    std::size_t enemies = 0;
    for (engine::Node* node : battleLayer()->airLayer->getChildren()) {
        enemies += dynamic_cast<CEnemy*>(node) ? 1 : 0;
    }
    for (const StateDigest::Group& group : digest.groups) {
        if (group.name == "enemies") {
            EXPECT_EQ(group.count, enemies);
        } else if (group.name == "craft" || group.name == "battle" || group.name == "layer") {
            EXPECT_EQ(group.count, 1u) << group.name;
        }
    }
    EXPECT_GT(enemies, 0u);
}

} // namespace
