/*
 * Pins down two properties of the plain data records: a default-constructed one is zero or empty
 * in the checked fields, and spawn entries survive copying without a changed bit.
 */
#include "Classes/data/GameTypes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(GameTypesTest, RecordsStartAtZero) {
    // Declared without braces, so the zeros must come from the type itself.
    FLY_DATA fly;
    EXPECT_EQ(fly.attitude, 0);
    EXPECT_EQ(fly.pos, engine::Vec2());
    EXPECT_EQ(fly.time, 0.0f);
    EXPECT_EQ(fly.kind, 0);
    PLAYER_DATA plane;
    for (int field :
         {int(plane.kind), plane.extra1, plane.extra2, plane.extra3, plane.speed, plane.armor,
          plane.attack, plane.bonus, plane.health, plane.planeNo, plane.price}) {
        EXPECT_EQ(field, 0);
    }
    LEVEL_DATA level;
    EXPECT_EQ(level.level, 0);
    EXPECT_TRUE(level.name.empty());
    EXPECT_EQ(level.bossTime, 0.0f);
}

TEST(GameTypesTest, SpawnEntryCopiesKeepEveryFieldBitForBit) {
    FLY_DATA original;
    original.attitude = FLYING_ATTITUDE(17);
    // Negative zero equals zero in a plain comparison, so the checks below compare bit patterns to
    // catch a lost sign or a flushed denormal.
    original.pos = {-0.0f, std::numeric_limits<float>::denorm_min()};
    original.time = 59.999996f;
    original.kind = ENEMY_KINDS(9);

    // Through a spawn list and back out, as the battle layer does.
    std::vector<FLY_DATA> list;
    list.push_back(original);
    // Inserting in front shifts the original to index 1, so the vector has to relocate it as well.
    list.insert(list.begin(), FLY_DATA());
    FLY_DATA copy(list[1]);
    FLY_DATA assigned;
    // A separate statement, so that assignment is tested and not copy construction again.
    assigned = list[1];
    for (const FLY_DATA* d : {&copy, &assigned}) {
        EXPECT_EQ(d->attitude, 17);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(d->pos.x), std::bit_cast<std::uint32_t>(-0.0f));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(d->pos.y),
                  std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min()));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(d->time), std::bit_cast<std::uint32_t>(59.999996f));
        EXPECT_EQ(d->kind, 9);
    }
}

} // namespace
