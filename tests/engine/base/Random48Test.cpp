/*
 * Compares Random48 with the C library's lrand48 draw by draw, then checks that reseeding replays
 * a sequence, that the generator keeps its state apart from the library's, and that ranged draws
 * cover their range. Fixed seeds make each run repeat the same draws.
 */
#include "engine/base/Random48.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

using namespace engine;

namespace {

TEST(Random48Test, GivesWhatTheCLibraryGivesForTheSameSeed) {
    // Seeds beyond 32 bits keep only their low 32, as srand48 does.
    const long seeds[] = {0, 1, 7, -1, 123456789, LONG_MAX, 0x123456789L};
    for (long seed : seeds) {
        SCOPED_TRACE(seed);
        srand48(seed);
        Random48 random(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(random.next(), lrand48()) << "draw " << i;
        }
    }
}

TEST(Random48Test, ReseedingReplaysAndLeavesTheLibraryStreamAlone) {
    // Notes the library's first number for this seed, then seeds again so that the same number is
    // next in line. A draw taken by Random48 from that stream would shift it.
    srand48(99);
    const long libraryFirst = lrand48();
    srand48(99);

    Random48 random(5);
    std::vector<long> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(random.next());
    }
    random.reseed(5);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(random.next(), first[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(lrand48(), libraryFirst) << "no number was taken from the C library's stream";
}

TEST(Random48Test, BetweenStaysInItsRangeAndReachesBothEnds) {
    struct Case {
        int low;
        int high;
    };
    const Case cases[] = {{-5, 5}, {0, 1}, {-1, 0}, {3, 3}, {10, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high);
        Random48 random(11);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.between(c.low, c.high);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            seen.insert(v);
        }
        // The draws were all within bounds, so as many distinct values as the range is wide, 11
        // for -5..5, means that none was missed.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1)) << "every value";
    }
    Random48 random(3);
    EXPECT_EQ(random.between(4, 1), 4) << "an empty range gives its low end";
    // The whole int range: the span does not fit an int, and both signs still come out.
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 values, so computing high - low + 1 in int would overflow.
        const int v = random.between(INT_MIN, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

} // namespace
