#include "Classes/objects/PackedEdges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

// The boxes a scan visits: every one HitEdges::overlaps() says overlaps, in order.
std::vector<std::size_t> visited(const PackedEdges& packed, const HitEdges& box) {
    std::vector<std::size_t> places;
    packed.visitOverlapping(box, [&](std::size_t i) {
        places.push_back(i);
        return false;
    });
    return places;
}

std::vector<std::size_t> overlapping(const std::vector<HitEdges>& boxes, const HitEdges& box) {
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].overlaps(box)) {
            places.push_back(i);
        }
    }
    return places;
}

// A row of 10 x 10 boxes 20 apart along x, from x = 0.
std::vector<HitEdges> row(std::size_t count) {
    std::vector<HitEdges> boxes;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = 20.0f * static_cast<float>(i);
        boxes.push_back({x, 0, x + 10, 10});
    }
    return boxes;
}

PackedEdges packed(const std::vector<HitEdges>& boxes) {
    PackedEdges edges;
    for (const HitEdges& box : boxes) {
        edges.add(box);
    }
    return edges;
}

// Rows of every length around the blocks' sizes, as they are and with one box that is not a
// number (it overlaps everything), against boxes that touch, cover or miss them, on every side
// of the box around them, or are not numbers at all: the scan finds exactly what the
// one-by-one test finds.
TEST(PackedEdgesTest, VisitsWhatOverlapsInOrderAcrossEveryBlock) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const HitEdges probes[] = {
        {-5, -5, 1000, 5},     // across the whole row
        {10, 10, 20, 20},      // touching the corners of the first two
        {150, 2, 165, 4},      // inside the 8th and the 9th
        {305, -50, 309, 50},   // in the gap after the 16th
        {-100, -100, -1, -1},  // beside the row
        {0, 10.5f, 1000, 20},  // above it
        {0, 10, 1000, 20},     // touching its top
        {0, -20, 1000, -0.5f}, // below it
        {-10, 0, -0.5f, 10},   // left of it
        {-10, 0, -0.0f, 10},   // touching its left end with a negative zero
        {5000, 0, 6000, 10},   // right of every row
        {-inf, -inf, inf, inf}, {-inf, -inf, -inf, -inf},
        {nan, nan, nan, nan}, // overlaps everything, as Rect::intersectsRect has it
        {0, nan, 1, 1},         {5000, 0, 6000, nan},
    };
    for (std::size_t count : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 16u, 17u, 30u}) {
        std::vector<std::vector<HitEdges>> rows = {row(count)};
        for (const HitEdges& notANumber : {HitEdges{nan, 0, nan, 10}, HitEdges{0, 0, 10, nan}}) {
            if (count > 0) {
                rows.push_back(row(count));
                rows.back()[count / 2] = notANumber;
            }
        }
        for (std::size_t variant = 0; variant < rows.size(); ++variant) {
            const std::vector<HitEdges>& boxes = rows[variant];
            const PackedEdges edges = packed(boxes);
            ASSERT_EQ(edges.size(), count);
            for (const HitEdges& probe : probes) {
                SCOPED_TRACE(testing::Message()
                             << count << " boxes (variant " << variant << "), probe " << probe.minX
                             << "," << probe.minY << " " << probe.maxX << "," << probe.maxY);
                EXPECT_EQ(visited(edges, probe), overlapping(boxes, probe));
                if (edges.missesAll(probe)) {
                    EXPECT_TRUE(overlapping(boxes, probe).empty());
                }
            }
        }
    }
}

// The one test a bullet far from the wave takes: it tells the boxes beside, above and below the
// row apart from the ones near it, and lets everything through once a box is not a number.
TEST(PackedEdgesTest, MissesAllOnlyWhatIsBesideTheBoxAroundThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PackedEdges edges = packed(row(9)); // from 0,0 to 170,10
    struct Case {
        HitEdges box;
        bool missesAll;
    };
    const Case cases[] = {
        {{0, 10.5f, 170, 20}, true},   {{0, -20, 170, -0.5f}, true}, {{-10, 0, -0.5f, 10}, true},
        {{170.5f, 0, 200, 10}, true},  {{0, 10, 170, 20}, false},    {{170, 0, 200, 10}, false},
        {{-10, 0, -0.0f, 10}, false},  {{12, 2, 18, 8}, false}, // in the gap: only the blocks tell
        {{nan, nan, nan, nan}, false}, {{nan, 50, nan, 60}, true}, // above the row all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.box.minX << "," << c.box.minY << " " << c.box.maxX << "," << c.box.maxY);
        EXPECT_EQ(edges.missesAll(c.box), c.missesAll);
    }

    std::vector<HitEdges> withNotANumber = row(9);
    withNotANumber[4] = {nan, 0, nan, 10};
    for (const Case& c : cases) {
        EXPECT_FALSE(packed(withNotANumber).missesAll(c.box));
    }
    EXPECT_TRUE(PackedEdges{}.missesAll({0, 0, 1, 1}));
}

TEST(PackedEdgesTest, StopsAtTheFirstVisitThatSaysSoAndStartsAfreshWhenCleared) {
    PackedEdges edges = packed(row(20));
    const HitEdges all{-1, -1, 1000, 11};
    std::vector<std::size_t> places;
    EXPECT_TRUE(edges.visitOverlapping(all, [&](std::size_t i) {
        places.push_back(i);
        return i == 9;
    }));
    EXPECT_EQ(places, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(edges.visitOverlapping(all, [](std::size_t) { return false; }));

    edges.clear();
    EXPECT_EQ(edges.size(), 0u);
    EXPECT_TRUE(visited(edges, all).empty());
    edges.add({500, 0, 510, 10});
    EXPECT_EQ(visited(edges, all), (std::vector<std::size_t>{0}));
}

} // namespace
