// A window soak's failure is replayed from its seed alone, while the window it replays on may
// have other sizes at each input: the monkey's choices must follow the seed, not the size.

#include "tests/e2e/WindowMonkey.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> choices(std::uint64_t seed, int width, int height) {
    e2e::WindowMonkey monkey(seed);
    std::vector<std::string> kinds;
    for (int i = 0; i < 500; ++i) {
        const std::string description = monkey.next(42, width, height).description;
        // What was done, without where: a click is a click at any size.
        kinds.push_back(description.substr(0, description.find(' ')));
    }
    return kinds;
}

TEST(WindowMonkeyTest, TheSeedAloneDecidesWhatIsDone) {
    EXPECT_EQ(choices(7, 1280, 720), choices(7, 1, 1));
    EXPECT_NE(choices(7, 1280, 720), choices(8, 1280, 720));
}

// A point outside the window would click whatever lies beside it, not the game.
TEST(WindowMonkeyTest, ClicksAndDragsLandInsideTheWindow) {
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{1, 1}, Size{97, 700}, Size{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        e2e::WindowMonkey monkey(3);
        int points = 0;
        for (int i = 0; i < 2000; ++i) {
            std::istringstream words(monkey.next(42, size.width, size.height).xdotoolArguments);
            for (std::string word; words >> word;) {
                if (word != "--window") {
                    continue;
                }
                unsigned long window = 0;
                int x = -1;
                int y = -1;
                ASSERT_TRUE(words >> window >> x >> y);
                EXPECT_EQ(window, 42u);
                EXPECT_GE(x, 0);
                EXPECT_LT(x, size.width);
                EXPECT_GE(y, 0);
                EXPECT_LT(y, size.height);
                ++points;
            }
        }
        EXPECT_GT(points, 0) << "the monkey never clicked";
    }
}

} // namespace
