#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Case {
    const char* text;
    std::size_t taken; // 0: no number
    float value;
};

// What the atlas and particle files hold, and the ways a damaged file goes wrong.
const Case kCases[] = {
    {"0", 1, 0.0f},
    {"12", 2, 12.0f},
    {"-3.5", 4, -3.5f},
    {".25", 3, 0.25f},
    {"7.", 2, 7.0f},
    {"1e3", 3, 1000.0f},
    {"2.5E-1,", 6, 0.25f},
    {"4e", 1, 4.0f},    // an exponent without digits is not part of the number
    {"4e+", 1, 4.0f},
    {"12,34}", 2, 12.0f},
    {"0x10", 1, 0.0f},  // no hexadecimal: the 0 alone
    {"1e999", 0, 0.0f}, // beyond a float
    {"", 0, 0.0f},
    {"-", 0, 0.0f},
    {".", 0, 0.0f},
    {"+1", 0, 0.0f},
    {" 1", 0, 0.0f},
    {"abc", 0, 0.0f},
    {"{1,2}", 0, 0.0f},
};

TEST(NumberTextTest, ReadsNumbersAsFromCharsDoesWithAndWithoutIt) {
    for (const auto reader : {&engine::readFloat, &engine::readFloatWithoutCharconv}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string("'") + c.text + "'" +
                         (reader == &engine::readFloat ? " readFloat" : " without charconv"));
            float value = -99.0f;
            EXPECT_EQ(reader(c.text, value), c.taken);
            EXPECT_FLOAT_EQ(value, c.taken ? c.value : -99.0f) << "untouched unless read";
        }
    }
}

TEST(NumberTextTest, InfinityAndNanAreNumbersTheCallersRefuse) {
    for (const auto reader : {&engine::readFloat, &engine::readFloatWithoutCharconv}) {
        float value = 0.0f;
        EXPECT_EQ(reader("inf", value), 3u);
        EXPECT_TRUE(std::isinf(value));
        EXPECT_EQ(reader("-Infinity}", value), 9u);
        EXPECT_TRUE(std::isinf(value) && value < 0.0f);
        EXPECT_EQ(reader("nan,", value), 3u);
        EXPECT_TRUE(std::isnan(value));
    }
}

} // namespace
