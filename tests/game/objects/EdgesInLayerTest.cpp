#include "Classes/objects/HitBoard.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using engine::Vec2;

// The same float to the last bit; any two numbers that are not numbers pass for each other
// (which one of two such an addition keeps is the compiler's choice).
bool sameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

bool sameEdges(const HitEdges& a, const HitEdges& b) {
    return sameFloat(a.minX, b.minX) && sameFloat(a.minY, b.minY) && sameFloat(a.maxX, b.maxX) &&
           sameFloat(a.maxY, b.maxY);
}

// Floats where rounding and the signs of zeros show: zeros of both signs, tiny and subnormal
// ones, huge ones whose sums overflow, infinities and not-a-number, and ordinary ones.
class Floats {
public:
    float any() {
        static constexpr float kInf = std::numeric_limits<float>::infinity();
        static constexpr std::array<float, 14> kSpecial = {
            0.0f,        -0.0f,
            1.0f,        -1.0f,
            0.5f,        1e-30f,
            -1e-30f,     1e-40f,
            3e38f,       -3e38f,
            16777217.0f, kInf,
            -kInf,       std::numeric_limits<float>::quiet_NaN()};
        switch (next() % 4) {
        case 0:
            return kSpecial[next() % kSpecial.size()];
        case 1:
            return std::uniform_real_distribution<float>(-2000.0f, 2000.0f)(engine);
        case 2:
            // Wide apart in size: sums of these round.
            return std::ldexp(std::uniform_real_distribution<float>(-1.0f, 1.0f)(engine),
                              static_cast<int>(next() % 120) - 60);
        default:
            return std::bit_cast<float>(next());
        }
    }
    // A size, scale or angle that is usually ordinary and now and then one of the above.
    float mostly(float ordinary) { return next() % 5 == 0 ? any() : ordinary; }
    bool chance() { return next() % 2 == 0; }

private:
    std::uint32_t next() { return static_cast<std::uint32_t>(engine()); }

    std::mt19937 engine{20270102};
};

// A node's edges in the layer are the edges of its box in the layer, to the last bit, whatever
// the node and its parent look like: for parents that only move (the shorter way) and for
// parents that turn or scale.
TEST(EdgesInLayerTest, MatchTheEdgesOfTheBoxInTheLayerToTheLastBit) {
    Floats floats;
    int movingOnly = 0;
    for (int round = 0; round < 20000; ++round) {
        engine::RefPtr<engine::Node> parent = engine::Node::create();
        engine::RefPtr<engine::Node> node = engine::Node::create();
        parent->addChild(node.get());

        node->setContentSize(engine::Size{floats.mostly(12), floats.mostly(24)});
        node->setAnchorPoint(Vec2{floats.mostly(0.5f), floats.mostly(0.5f)});
        if (floats.chance()) {
            node->setScale(floats.mostly(0.5f), floats.mostly(2.0f));
        }
        if (floats.chance()) {
            node->setRotation(floats.mostly(30.0f));
        }
        node->setPosition(Vec2{floats.any(), floats.any()});

        parent->setContentSize(engine::Size{floats.mostly(1280), floats.mostly(720)});
        parent->setAnchorPoint(Vec2{floats.mostly(0.0f), floats.mostly(0.0f)});
        if (floats.chance()) {
            parent->setScale(floats.mostly(1.0f), floats.mostly(1.0f));
            parent->setRotation(floats.mostly(0.0f));
        }
        parent->setPosition(Vec2{floats.any(), floats.any()});

        movingOnly += parent->transformOnlyMoves() ? 1 : 0;
        const HitEdges expected = HitEdges::of(boxInLayer(node.get()));
        const HitEdges edges = edgesInLayer(node.get());
        ASSERT_TRUE(sameEdges(edges, expected))
            << "round " << round << ": " << edges.minX << "," << edges.minY << " " << edges.maxX
            << "," << edges.maxY << " instead of " << expected.minX << "," << expected.minY << " "
            << expected.maxX << "," << expected.maxY;
        // A node moved again keeps its shape: the box kept for it must follow.
        node->setPosition(Vec2{floats.any(), floats.any()});
        ASSERT_TRUE(sameEdges(edgesInLayer(node.get()), HitEdges::of(boxInLayer(node.get()))))
            << "round " << round << ", moved";
        // No frame drains the pool here: the nodes go with their last holders.
        engine::AutoreleasePool::getInstance().clear();
    }
    // Both ways were taken, each often.
    EXPECT_GT(movingOnly, 2000);
    EXPECT_LT(movingOnly, 18000);
}

// Only a transform that neither turns, scales nor shears only moves; a change of shape or
// position is seen at the next question.
TEST(EdgesInLayerTest, OnlyATransformWithoutTurnOrScaleOnlyMoves) {
    struct Case {
        const char* name;
        float scaleX, scaleY, rotationX, rotationY;
        bool onlyMoves;
    };
    const Case cases[] = {
        {"at rest", 1, 1, 0, 0, true},
        {"a negative zero turn", 1, 1, -0.0f, -0.0f, true},
        {"mirrored", -1, 1, 0, 0, false},
        {"taller", 1, 2, 0, 0, false},
        {"a whole turn (its sine is not quite 0)", 1, 1, 360, 360, false},
        {"a quarter turn", 1, 1, 90, 90, false},
        {"sheared", 1, 1, 0, 10, false},
        {"no size at all", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> node = engine::Node::create();
        node->setPosition(Vec2{30, 40});
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotationX(c.rotationX);
        node->setRotationY(c.rotationY);
        EXPECT_EQ(node->transformOnlyMoves(), c.onlyMoves);
        node->setPosition(Vec2{-5, 7});
        EXPECT_EQ(node->transformOnlyMoves(), c.onlyMoves);
        node->setScale(1);
        node->setRotation(0);
        EXPECT_TRUE(node->transformOnlyMoves());
        node->setScale(3);
        EXPECT_FALSE(node->transformOnlyMoves());
        engine::AutoreleasePool::getInstance().clear();
    }
}

} // namespace
