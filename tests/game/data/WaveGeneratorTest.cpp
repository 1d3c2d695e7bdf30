/*
 * Checks the enemy waves CGlobalData generates against two tables indexed by attitude: the
 * formation of offsets, delays and kinds, and the entry point with its random spread. Long
 * generated lists are cut back into waves by the attitude stored in each entry, and each wave is
 * compared with its row. Other tests pick a seed that yields a wanted attitude, or replay the
 * random draws in parallel. They all share the global lrand48 sequence, so srand48 has to come
 * directly before the call under test.
 */
#include "Classes/data/GlobalData.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The formations as the level designer drew them: offsets from the entry point, delays after
// the wave's time, and a fixed kind where one entry does not share the wave's kind.
struct Offset {
    float dx, dy, delay;
    // A negative kind means the entry takes the kind drawn for the whole wave.
    int kind = -1;
};
struct Formation {
    bool heavy; // kinds 6..9 instead of 0..5
    std::vector<Offset> entries;
};

// Entry i sits i steps from the entry point and has no delay: lineOf(-70, 100, 5) runs from (0, 0)
// to (-280, 400).
std::vector<Offset> lineOf(float stepX, float stepY, int count) {
    std::vector<Offset> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back({stepX * i, stepY * i, 0});
    }
    return entries;
}

const std::vector<Formation>& expectedFormations() {
    // The row number is the attitude, so the order of the rows matters and has to match
    // expectedEntries. The table is built on the first call and handed out by reference, which
    // keeps references to its rows valid between calls.
    static const std::vector<Formation> table = {
        {false, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}}},
        {false, {{0, 0, 0}, {-40, 0, 0.3f}, {40, 0, 0.3f}}},
        {false,
         {{0, 0, 0},
          {-40, 0, 0.3f},
          {40, 0, 0.3f},
          {-80, 0, 0.6f},
          {80, 0, 0.6f},
          {-120, 0, 0.9f},
          {120, 0, 0.9f}}},
        {false, {{0, 0, 0}, {100, 0, 0}, {40, 110, 0.3f, 3}}},
        {true, {{0, 0, 0}}},
        {false, {{0, 0, 0}, {-100, 100, 0}, {100, -100, 0}}},
        {false, {{0, 0, 0}, {100, 100, 0}, {-100, -100, 0}}},
        {false, {{0, 0, 0}, {100, 100, 0}, {-100, -100, 0}, {-100, 100, 0}, {100, -100, 0}}},
        {false, {{-50, 0, 0}, {50, 0, 0}}},
        {true, {{0, 0, 0}}},
        {true, {{0, 0, 0}}},
        {true, {{0, 0, 0}}},
        {true, {{0, 0, 0}}},
        {false, {{0, 0, 0}}},
        {false, {{0, 0, 0}}},
        {false, lineOf(-70, 100, 5)},
        {false, lineOf(70, 100, 6)},
        {false, lineOf(-70, 0, 10)},
        {false, lineOf(70, 0, 10)},
    };
    return table;
}

// Entry points: (x, y) plus spread times r on one axis.
struct Entry {
    float x, y, spreadX, spreadY;
};
// Indexed by attitude like the formations. Row 0 gives x from 360 up to, but not including, 920 at
// y 800; a row with both spreads at 0 is a fixed point.
const Entry expectedEntries[19] = {
    {360, 800, 560, 0}, {360, 800, 560, 0},  {360, 800, 560, 0},  {360, 800, 560, 0},
    {180, 800, 920, 0}, {360, 800, 560, 0},  {360, 800, 560, 0},  {360, 800, 560, 0},
    {360, 800, 560, 0}, {-100, 450, 0, 100}, {1380, 450, 0, 100}, {-100, 820, 0, 0},
    {1380, 820, 0, 0},  {302, -100, 0, 0},   {978, -100, 0, 0},   {0, 820, 0, 0},
    {1280, 820, 0, 0},  {-100, 360, 0, 0},   {1380, 360, 0, 0},
};

// Tells whether finding the entry point uses up a random number, which the replaying code needs to
// know to stay in step.
bool hasSpread(int attitude) {
    return expectedEntries[attitude].spreadX != 0 || expectedEntries[attitude].spreadY != 0;
}

// lrand48 returns 0 to 2^31 - 1, so dividing by 2^31 gives a value from 0 up to but never reaching
// 1. That keeps int(r * 19.0) within 0 to 18.
double nextR() {
    return static_cast<double>(lrand48()) * (1.0 / 2147483648.0);
}

class WaveGeneratorTest : public ::testing::Test {
protected:
    test_support::TestEnvironment env; // a fresh data folder, put back afterwards
};

// One generated wave found in a list: the next count(attitude) entries.
struct Wave {
    int attitude;
    std::size_t first, count;
};

// Checks one wave against its formation and entry point; the entry point P is recovered from
// the first entry.
void expectWaveMatchesFormation(const std::vector<FLY_DATA>& list, const Wave& wave) {
    const Formation& formation = expectedFormations()[wave.attitude];
    // The loop below indexes both by the same i, so a differing count has to stop here. ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(wave.count, formation.entries.size());
    const FLY_DATA& head = list[wave.first];
    // Taking the first offset away matters for attitude 8, whose first entry sits 50 to the left
    // of the entry point.
    const float px = head.pos.x - formation.entries[0].dx;
    const float py = head.pos.y - formation.entries[0].dy;
    const Entry& e = expectedEntries[wave.attitude];
    if (e.spreadX != 0) {
        EXPECT_EQ(py, e.y);
        EXPECT_GE(px, e.x);
        EXPECT_LT(px, e.x + e.spreadX);
    } else {
        // Covers both a vertical spread and a fixed point. With spreadY 0 the two bounds on y meet
        // and demand equality, which is why the upper one is inclusive here.
        EXPECT_EQ(px, e.x);
        EXPECT_GE(py, e.y);
        EXPECT_LE(py, e.y + e.spreadY);
    }
    // The first entry carries the drawn kind in each formation; the one fixed kind in the table
    // belongs to a third entry.
    const int waveKind = head.kind;
    if (formation.heavy) {
        EXPECT_GE(waveKind, 6);
        EXPECT_LE(waveKind, 9);
    } else {
        EXPECT_GE(waveKind, 0);
        EXPECT_LE(waveKind, 5);
    }
    for (std::size_t i = 0; i < wave.count; ++i) {
        const FLY_DATA& d = list[wave.first + i];
        const Offset& o = formation.entries[i];
        SCOPED_TRACE(testing::Message() << "attitude " << wave.attitude << " entry " << i);
        EXPECT_EQ(d.attitude, wave.attitude);
        EXPECT_FLOAT_EQ(d.pos.x, px + o.dx);
        EXPECT_FLOAT_EQ(d.pos.y, py + o.dy);
        // Delays count from the wave's first entry and not from the entry before it.
        EXPECT_FLOAT_EQ(d.time, head.time + o.delay);
        EXPECT_EQ(d.kind, o.kind >= 0 ? o.kind : waveKind);
    }
}

// Reads the attitude at the start of a wave, looks up how many entries that formation has and
// jumps over them. Two waves of the same attitude in a row are therefore still told apart.
std::vector<Wave> splitIntoWaves(const std::vector<FLY_DATA>& list) {
    std::vector<Wave> waves;
    for (std::size_t i = 0; i < list.size();) {
        const int attitude = list[i].attitude;
        // The attitude indexes the tables, so a value outside 0 to 18 is reported and the split
        // ends with the waves found so far.
        if (attitude < 0 || attitude > 18) {
            ADD_FAILURE() << "attitude " << attitude << " at entry " << i;
            break;
        }
        const std::size_t count = expectedFormations()[attitude].entries.size();
        // Without this check a wave cut short would make the comparison read past the end of the
        // list.
        if (i + count > list.size()) {
            ADD_FAILURE() << "the last wave is cut short";
            break;
        }
        waves.push_back({attitude, i, count});
        i += count;
    }
    return waves;
}

TEST_F(WaveGeneratorTest, GeneratedListsAreTimeOrderedFormationsUntilTheMinuteIsSpent) {
    CGlobalData data;
    std::set<int> attitudesSeen;
    std::set<int> kindsSeen;
    for (long seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        srand48(seed);
        // The seed also picks the level, from 1 to 5: seed 1 plays level 2 and seed 5 plays level
        // 1.
        std::vector<FLY_DATA> list = data.getLevelPlaneData(static_cast<int>(seed % 5) + 1);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front().time, 4.0f);
        for (std::size_t i = 1; i < list.size(); ++i) {
            // Equal times are allowed, since entries of one formation often share a delay.
            ASSERT_LE(list[i - 1].time, list[i].time) << "entry " << i;
        }

        std::vector<Wave> waves = splitIntoWaves(list);
        double gapsAfterFirst = 0.0, lastGap = 0.0;
        for (std::size_t w = 0; w < waves.size(); ++w) {
            expectWaveMatchesFormation(list, waves[w]);
            attitudesSeen.insert(waves[w].attitude);
            // The first entry's kind is the drawn one, so the fixed kind of attitude 3 cannot
            // stand in for a kind that was never drawn.
            kindsSeen.insert(list[waves[w].first].kind);
            if (w > 0) {
                // Each wave starts a gap of r x 1.8 after the previous wave's last entry.
                const Wave& previous = waves[w - 1];
                // The gap runs from the last entry of the previous wave, not its first. A wave of
                // attitude 2 that starts at 4 s ends at 4.9 s, and the next gap counts from there.
                const double gap =
                    list[waves[w].first].time - list[previous.first + previous.count - 1].time;
                // The small margins absorb the rounding of float times that have grown by repeated
                // addition.
                EXPECT_GE(gap, -1e-4);
                EXPECT_LT(gap, 1.8 + 1e-4);
                gapsAfterFirst += gap;
                lastGap = gap;
            }
        }
        // The gaps sum past 60 s with the last wave, and not before it.
        EXPECT_GE(gapsAfterFirst, 60.0 - 0.01);
        // Without the last gap the sum must still be about 60 s or less, so generation stopped at
        // the first wave that passed the limit. The first wave's 4 s are not counted.
        EXPECT_LT(gapsAfterFirst - lastGap, 60.0 + 0.01);
        EXPECT_EQ(data.flyDataList.size(), list.size());
    }
    // Over the 300 seeds each attitude from 0 to 18 and each kind from 0 to 9 has to turn up,
    // which rules out a draw that misses an end of its range.
    EXPECT_EQ(attitudesSeen.size(), 19u);
    EXPECT_EQ(kindsSeen.size(), 10u);
}

TEST_F(WaveGeneratorTest, RandomNumbersAreDrawnInTheDocumentedOrder) {
    // attitude, then the entry point's coordinate (where it has one), then the kind; the
    // first wave comes at 4 s and the next after a gap of r x 1.8.
    CGlobalData data;
    for (long seed : {7L, 99L, 2024L, 31337L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        std::vector<FLY_DATA> list = data.getLevelPlaneData(1);

        // The same seed starts the same sequence again, so the draws below must follow the
        // generator's own order one for one. One draw too many or too few would shift all later
        // values.
        srand48(seed);
        const int attitude = static_cast<int>(nextR() * 19.0);
        const Entry& e = expectedEntries[attitude];
        float px = e.x, py = e.y;
        if (e.spreadX != 0) {
            // The sum is made in double and cut to float once at the end, so the exact comparison
            // further down can hold.
            px = static_cast<float>(e.x + e.spreadX * nextR());
        } else if (e.spreadY != 0) {
            py = static_cast<float>(e.y + e.spreadY * nextR());
        }
        const Formation& formation = expectedFormations()[attitude];
        // A heavy wave maps r to 6 up to 9, any other to 0 up to 5. Either way exactly one number
        // is used.
        const int kind = formation.heavy ? static_cast<int>(nextR() * 4.0 + 6.0)
                                         : static_cast<int>(nextR() * 6.0);
        const float gap = static_cast<float>(nextR() * 1.8);
        // The second wave's attitude comes right after the gap, which shows that the first wave
        // drew nothing else.
        const int secondAttitude = static_cast<int>(nextR() * 19.0);

        // The second wave is read at index entries.size(), so the list must be longer than the
        // first wave.
        ASSERT_GT(list.size(), formation.entries.size());
        EXPECT_EQ(list[0].attitude, attitude);
        EXPECT_EQ(list[0].pos.x, px + formation.entries[0].dx);
        EXPECT_EQ(list[0].pos.y, py + formation.entries[0].dy);
        EXPECT_EQ(list[0].kind, formation.entries[0].kind >= 0 ? formation.entries[0].kind : kind);
        const FLY_DATA& lastOfFirst = list[formation.entries.size() - 1];
        const FLY_DATA& second = list[formation.entries.size()];
        EXPECT_EQ(second.time, lastOfFirst.time + gap);
        EXPECT_EQ(second.attitude, secondAttitude);
    }
}

// Finds a seed whose first draw picks `attitude` and, when wantKind is given, whose wave
// draws that kind.
long seedFor(int attitude, int wantKind = -1) {
    // Searching reseeds the global sequence and uses some of it up, so the caller has to pass the
    // returned seed to srand48 before generating. The same arguments give the same seed on each
    // run.
    for (long seed = 1; seed < 100000; ++seed) {
        srand48(seed);
        if (static_cast<int>(nextR() * 19.0) != attitude) {
            continue;
        }
        if (wantKind >= 0) {
            if (hasSpread(attitude)) {
                // The entry point is drawn between attitude and kind. Its number is thrown away
                // here so that the next one is the kind's.
                nextR();
            }
            const bool heavy = expectedFormations()[attitude].heavy;
            const int kind =
                heavy ? static_cast<int>(nextR() * 4.0 + 6.0) : static_cast<int>(nextR() * 6.0);
            if (kind != wantKind) {
                continue;
            }
        }
        return seed;
    }
    // Seed 0 is returned after the failure is recorded, so the calling test carries on with a wave
    // it did not ask for.
    ADD_FAILURE() << "no seed for attitude " << attitude << " kind " << wantKind;
    return 0;
}

TEST_F(WaveGeneratorTest, EachAttitudeAppendsItsFormationAfterTheLastEntry) {
    CGlobalData data;
    for (int attitude = 0; attitude < 19; ++attitude) {
        SCOPED_TRACE(attitude);
        data.flyDataList.clear();
        FLY_DATA earlier;
        earlier.time = 10.5f;
        data.flyDataList.push_back(earlier);
        // seedFor runs first as the argument, and srand48 then puts the sequence back to its
        // start.
        srand48(seedFor(attitude));
        data.addLevelPlaneData(1.25f, 3);

        const std::size_t count = expectedFormations()[attitude].entries.size();
        ASSERT_EQ(data.flyDataList.size(), 1 + count);
        // 10.5 + 1.25 is exact in binary, so plain equality is enough.
        EXPECT_EQ(data.flyDataList[1].time, 11.75f) << "base is the last entry's time";
        // The wave starts at index 1, behind the entry placed there beforehand.
        expectWaveMatchesFormation(data.flyDataList, {attitude, 1, count});
    }
}

TEST_F(WaveGeneratorTest, WideVTakesNineTenthsOfASecondAndTheNextWaveFollowsIt) {
    CGlobalData data;
    // With an empty list there is no last entry to count from, and the first wave then comes at
    // the time passed in.
    data.flyDataList.clear();
    srand48(seedFor(2));
    data.addLevelPlaneData(4.0f, 1);
    ASSERT_EQ(data.flyDataList.size(), 7u);
    std::vector<float> times;
    for (const FLY_DATA& d : data.flyDataList) {
        times.push_back(d.time);
    }
    EXPECT_EQ(times, (std::vector<float>{4.0f, 4.3f, 4.3f, 4.6f, 4.6f, 4.9f, 4.9f}));
    srand48(seedFor(4));
    data.addLevelPlaneData(0.5f, 1);
    // The wave before ends at 4.9 s, so a delay of 0.5 s counts from there and not from the 4.0 s
    // at which it began.
    EXPECT_EQ(data.flyDataList.back().time, 4.9f + 0.5f);
}

TEST_F(WaveGeneratorTest, TheThirdEntryOfAttitudeThreeIsAlwaysKindThree) {
    CGlobalData data;
    // Runs through all six light kinds. With 3 drawn the whole wave is alike; the other five show
    // that the third entry ignores the draw.
    for (int drawn = 0; drawn < 6; ++drawn) {
        SCOPED_TRACE(drawn);
        data.flyDataList.clear();
        srand48(seedFor(3, drawn));
        data.addLevelPlaneData(4.0f, 1);
        ASSERT_EQ(data.flyDataList.size(), 3u);
        EXPECT_EQ(data.flyDataList[0].kind, drawn);
        EXPECT_EQ(data.flyDataList[1].kind, drawn);
        EXPECT_EQ(data.flyDataList[2].kind, 3);
    }
}

TEST_F(WaveGeneratorTest, EntryPointsByAttitude) {
    CGlobalData data;
    for (int attitude = 0; attitude < 19; ++attitude) {
        SCOPED_TRACE(attitude);
        const Entry& e = expectedEntries[attitude];
        // The same seed is set twice, so r is the very number getPosByFlyAttitude will draw if it
        // draws one.
        srand48(5);
        const double r = nextR();
        srand48(5);
        engine::Vec2 p = data.getPosByFlyAttitude(FLYING_ATTITUDE(attitude));
        EXPECT_EQ(p.x, static_cast<float>(e.x + e.spreadX * r));
        EXPECT_EQ(p.y, static_cast<float>(e.y + e.spreadY * r));
        // A fixed point draws nothing; a spread draws exactly one number.
        const long next = lrand48();
        // Replays the sequence, skipping one number where there is a spread. The next value
        // matches only if the call used exactly as many.
        srand48(5);
        if (hasSpread(attitude)) {
            lrand48();
        }
        EXPECT_EQ(next, lrand48());
    }
    // 19 is one past the last attitude and yields a default vector.
    engine::Vec2 unknown = data.getPosByFlyAttitude(FLYING_ATTITUDE(19));
    EXPECT_EQ(unknown, engine::Vec2());
}

TEST_F(WaveGeneratorTest, EachCallStartsAFreshList) {
    CGlobalData data;
    srand48(11);
    std::vector<FLY_DATA> first = data.getLevelPlaneData(1);
    // The same seed on the same object must give the same list. If the second call appended to the
    // first list instead of clearing it, the sizes would differ.
    srand48(11);
    std::vector<FLY_DATA> again = data.getLevelPlaneData(1);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].time, again[i].time);
        EXPECT_EQ(first[i].pos, again[i].pos);
        EXPECT_EQ(first[i].kind, again[i].kind);
        EXPECT_EQ(first[i].attitude, again[i].attitude);
    }
    // The returned list is a copy: changing it leaves the working list alone.
    again.clear();
    EXPECT_EQ(data.flyDataList.size(), first.size());
}

} // namespace
