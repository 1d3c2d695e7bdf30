#include "engine/base/AffineTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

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

// A node's own box, worked out from its size alone, is the box of the rectangle from the
// origin to that size, to the last bit: hit tests compare these boxes edge against edge. Only
// the sign of a zero may differ, which == does not see, nor any sum with something else.
TEST(AffineTransformTest, TheBoxOfASizeIsTheBoxOfTheRectangleFromTheOrigin) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    std::uniform_real_distribution<float> place(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> length(0.0f, 400.0f);
    std::uniform_real_distribution<float> scale(-3.0f, 3.0f);
    const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-7f, 1e7f, 0.1f};
    auto pick = [&](std::uniform_real_distribution<float>& d) {
        // Now and then a value where rounding has edges of its own.
        return random() % 5 == 0 ? odd[random() % std::size(odd)] : d(random);
    };
    auto sameBox = [](const Rect& got, const Rect& want) {
        return got == want && got.getMaxX() == want.getMaxX() && got.getMaxY() == want.getMaxY();
    };
    int turned = 0;
    for (int i = 0; i < 200000; ++i) {
        const float radians = angle(random) * 3.14159265f / 180.0f;
        const float sx = pick(scale), sy = pick(scale);
        // A node's transform: turned and scaled, or (every third) only moved and scaled.
        const bool upright = i % 3 == 0;
        const float sine = upright ? 0.0f : std::sin(radians),
                    cosine = upright ? 1.0f : std::cos(radians);
        const AffineTransform t{cosine * sx, -sine * sx,  sine * sy,
                                cosine * sy, pick(place), pick(place)};
        const Size size{pick(length), pick(length)};
        turned += t.b != 0.0f || t.c != 0.0f;
        const Rect want = t.apply(Rect{0, 0, size.width, size.height});
        const Rect got = t.applyToSize(size);
        ASSERT_TRUE(sameBox(got, want))
            << "transform " << t.a << " " << t.b << " " << t.c << " " << t.d << " " << t.tx << " "
            << t.ty << ", size " << size.width << " x " << size.height << ": " << got.origin.x
            << "," << got.origin.y << " " << got.size.width << "x" << got.size.height << " against "
            << want.origin.x << "," << want.origin.y << " " << want.size.width << "x"
            << want.size.height;
    }
    EXPECT_GT(turned, 100000); // both ways of working it out were taken
}

} // namespace
