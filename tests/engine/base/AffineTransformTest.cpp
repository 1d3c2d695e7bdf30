/*
 * Compares two ways of transforming a rectangle: handing the whole rectangle to the transform, and
 * transforming its four corners as points and taking their extremes. Each transform in a table
 * meets each of three rectangles, and the results must agree to the last bit.
 */
#include "engine/base/AffineTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// The box of a transformed rectangle is the smallest one around its four transformed corners,
// also where the transform neither turns nor shears and two corners are enough.
TEST(AffineTransformTest, TheBoxOfARectangleHoldsItsFourTransformedCorners) {
    struct Case {
        const char* name;
        AffineTransform transform;
    };
    // Negative scales swap which corner is the smallest: the left-to-right mirror takes x from
    // 0..84 to 16..100. The flattened case sends every x to 5, so its box has no width.
    const Case cases[] = {
        {"identity", AffineTransform::identity()},
        {"moved", {1, 0, 0, 1, 12.5f, -40}},
        {"scaled", {2, 0, 0, 0.5f, 3, 4}},
        {"mirrored left to right", {-1, 0, 0, 1, 100, 0}},
        {"mirrored top to bottom", {1, 0, 0, -1, 0, 100}},
        {"mirrored both ways", {-3, 0, 0, -2, 7, 9}},
        {"flattened", {0, 0, 0, 1, 5, 5}},
        {"turned a quarter", {0, -1, 1, 0, 10, 20}},
        {"turned a little", {0.9848f, -0.1736f, 0.1736f, 0.9848f, -6, 2}},
    };
    // The last rectangle has no width to begin with, so corners coincide before any transform.
    const Rect rects[] = {{0, 0, 84, 67}, {-42, -33.5f, 84, 67}, {10.25f, -3, 0, 5}};
    for (const Case& c : cases) {
        for (const Rect& r : rects) {
            SCOPED_TRACE(testing::Message()
                         << c.name << ", rectangle at " << r.origin.x << "," << r.origin.y);
            const Vec2 corners[] = {c.transform.apply(Vec2{r.getMinX(), r.getMinY()}),
                                    c.transform.apply(Vec2{r.getMaxX(), r.getMinY()}),
                                    c.transform.apply(Vec2{r.getMinX(), r.getMaxY()}),
                                    c.transform.apply(Vec2{r.getMaxX(), r.getMaxY()})};
            float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
            for (const Vec2& p : corners) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            const Rect box = c.transform.apply(r);
            // EXPECT_EQ allows floats no tolerance, so a shortcut for unturned transforms must
            // still round exactly as the point path does, its size being the difference of the
            // rounded edges.
            EXPECT_EQ(box.getMinX(), minX);
            EXPECT_EQ(box.getMinY(), minY);
            EXPECT_EQ(box.size.width, maxX - minX);
            EXPECT_EQ(box.size.height, maxY - minY);
        }
    }
}

} // namespace
