#include "engine/action/Interpolate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// An opacity or colour channel part way is the exact value rounded half away from zero.
TEST(InterpolateTest, AChannelPartWayIsRoundedHalfAwayFromZero) {
    struct Case {
        std::uint8_t from, to;
        double t;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {0, 1, 0.5, 1},       {0, 255, 0.5, 128}, {255, 0, 0.5, 128},   {150, 255, 0.5, 203},
        {0, 1, 0.4999, 0},    {0, 3, 0.5, 2},     {255, 150, 0.0, 255}, {150, 255, 1.0, 255},
        {150, 255, 7.0, 255}, {10, 20, -1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " to " << int(c.to) << " at " << c.t);
        EXPECT_EQ(interpolate(c.from, c.to, c.t), c.expected);
    }
    // And everywhere on the way, what rounding the exact value gives.
    for (int from : {0, 3, 150, 255}) {
        for (int to : {0, 1, 150, 254, 255}) {
            for (int i = 0; i <= 1000; ++i) {
                const double t = i / 1000.0;
                const double exact = std::clamp(from + (double(to) - from) * t, 0.0, 255.0);
                const auto want = t >= 1.0 ? to : static_cast<int>(std::lround(exact));
                ASSERT_EQ(interpolate(std::uint8_t(from), std::uint8_t(to), t), want)
                    << from << " to " << to << " at " << t;
            }
        }
    }
}

} // namespace
