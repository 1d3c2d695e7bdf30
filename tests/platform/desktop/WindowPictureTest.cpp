/*
 * Checks how points in a window map to the 1280 by 720 design when the picture keeps its shape and
 * bars fill the rest. Window points count down from the top and design points up from the bottom,
 * so each expected y is flipped. One test covers the strict lookup, which gives no point on a bar;
 * the other covers the lookup for drags, which carries the same scale on beyond the picture's
 * edges.
 */
#include "platform/desktop/WindowPicture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::Size;
using engine::Vec2;

constexpr Size kDesign{1280.0f, 720.0f};

TEST(WindowPictureTest, WindowPointsMapToTheDesignThroughTheCentredBoxOfItsShape) {
    struct Case {
        const char* what;
        Size window;
        Vec2 windowPoint;
        std::optional<Vec2> design; // none: on a bar
    };
    // At twice the design's size, (2000, 1000) halves to (1000, 500), and 720 - 500 gives y = 220.
    // The edges are half open: in the square window row 218 is in the picture and row 781 is not.
    const Case cases[] = {
        {"the design's own size: the top-left corner", {1280, 720}, {0, 0}, Vec2{0, 720}},
        {"the design's own size: the centre", {1280, 720}, {640, 360}, Vec2{640, 360}},
        {"twice the design's size", {2560, 1440}, {2000, 1000}, Vec2{1000, 220}},
        // 1000 x 1000: the picture is 1000 x 563 points, from row 218 to row 781.
        {"square: the top bar", {1000, 1000}, {500, 100}, std::nullopt},
        {"square: the last row of the top bar", {1000, 1000}, {500, 217.5f}, std::nullopt},
        {"square: the bottom bar", {1000, 1000}, {500, 900}, std::nullopt},
        {"square: the first row below the picture", {1000, 1000}, {500, 781}, std::nullopt},
        {"square: the picture's top-left corner", {1000, 1000}, {0, 218}, Vec2{0, 720}},
        {"square: the picture's centre", {1000, 1000}, {500, 499.5f}, Vec2{640, 360}},
        // 1600 x 600: the picture is 1067 x 600 points, from column 266 to column 1333.
        {"wide: the left bar", {1600, 600}, {100, 300}, std::nullopt},
        {"wide: the right bar", {1600, 600}, {1500, 300}, std::nullopt},
        {"wide: the first column right of the picture", {1600, 600}, {1333, 300}, std::nullopt},
        {"wide: the picture's centre", {1600, 600}, {799.5f, 300}, Vec2{640, 360}},
        {"wide: the picture's bottom-left corner", {1600, 600}, {266, 600 - 0.25f}, Vec2{0, 0.3f}},
        // 900 x 700: the picture is 900 x 506 points, from row 97 to row 603.
        {"a little tall: the top bar", {900, 700}, {450, 50}, std::nullopt},
        {"a little tall: the picture's centre", {900, 700}, {450, 350}, Vec2{640, 360}},
        {"a little tall: the play button", {900, 700}, {780.5f, 525.7f}, Vec2{1110, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const host::WindowPicture picture(c.window, kDesign);
        const std::optional<Vec2> design = picture.designPointAt(c.windowPoint);
        // Stops the test on a mismatch, so design is known to hold a value when it is read below.
        ASSERT_EQ(design.has_value(), c.design.has_value());
        if (c.design) {
            // The picture is laid out in whole points, so its scale is slightly off the exact
            // ratio: 1280 / 1067 is about 1.1996, not 1.2.
            EXPECT_NEAR(design->x, c.design->x, 0.1f);
            EXPECT_NEAR(design->y, c.design->y, 0.1f);
        }
    }
}

TEST(WindowPictureTest, ADragGoesOnPastThePictureOntoTheBars) {
    struct Case {
        const char* what;
        Size window;
        Vec2 windowPoint;
        Vec2 design;
    };
    // For the first row, (100 - 218) * 1.279 is about -151, and 720 + 151 gives 871. For the
    // third, (166 - 266) * 1.2 gives x = -120.
    const Case cases[] = {
        // The picture is 1000 x 563 points from row 218: 1.28 design units a point across, 1.279
        // down.
        {"above the picture", {1000, 1000}, {500, 100}, {640, 871}},
        {"below the picture", {1000, 1000}, {250, 900}, {320, -152.2f}},
        // The picture is 1067 x 600 points from column 266: 1.2 design units a point.
        {"left of the picture", {1600, 600}, {166, 300}, {-120, 360}},
        {"right of the picture", {1600, 600}, {1433, 0}, {1400, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const host::WindowPicture picture(c.window, kDesign);
        const Vec2 design = picture.designPointToward(c.windowPoint);
        // The expected values are rounded by hand, so half a design unit is allowed.
        EXPECT_NEAR(design.x, c.design.x, 0.5f);
        EXPECT_NEAR(design.y, c.design.y, 0.5f);
    }
}

} // namespace
