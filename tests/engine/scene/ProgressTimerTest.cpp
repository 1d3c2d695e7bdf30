/*
 * Draws progress timers through a recording renderer and checks the geometry of the recorded calls
 * instead of pixels. The fixture builds frames on one blank sheet in memory, drawOnce visits a
 * node for a single frame and returns the calls, and the helpers turn these into triangles whose
 * bounds, area and coverage are compared with a rectangle or a sweep. Since texture coordinates
 * must follow linearly from positions, a Picture describing the uncut image is enough to check a
 * cut one. Expected values are worked out by hand from the frame sizes, so changing a frame in
 * SetUp means recalculating the tables.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

using Triangle = std::array<Vertex, 3>;

// Where a picture lies in the world and the texture coordinates of its lower-left and
// upper-right corners: every drawn point's texture coordinate follows from its position.
struct Picture {
    Rect world;
    Vec2 uvLowerLeft;
    Vec2 uvUpperRight;

    // Interpolates linearly between the two corners, so world must have a width and a height above
    // zero. For the gauge, the centre (200, 100) gives fractions of 0.5 and 0.5, u = 0.625 * 0.5 =
    // 0.3125 and v = 0.625 - 0.625 * 0.5 = 0.3125.
    Vec2 uvAt(Vec2 p) const {
        const float fx = (p.x - world.getMinX()) / world.size.width;
        const float fy = (p.y - world.getMinY()) / world.size.height;
        return {uvLowerLeft.x + (uvUpperRight.x - uvLowerLeft.x) * fx,
                uvLowerLeft.y + (uvUpperRight.y - uvLowerLeft.y) * fy};
    }
};

std::vector<Triangle> trianglesOf(const NullRenderer::DrawCall& call) {
    std::vector<Triangle> out;
    // Adding 2 to i, rather than subtracting it from the unsigned size, keeps the test right for a
    // call without indices. An index past the vertices makes at() throw, which fails the test.
    for (std::size_t i = 0; i + 2 < call.indices.size(); i += 3) {
        out.push_back({call.vertices.at(static_cast<std::size_t>(call.indices[i])),
                       call.vertices.at(static_cast<std::size_t>(call.indices[i + 1])),
                       call.vertices.at(static_cast<std::size_t>(call.indices[i + 2]))});
    }
    return out;
}

float areaOf(const Triangle& t) {
    const Vec2 a = t[0].position, b = t[1].position, c = t[2].position;
    // Half the cross product of two edges; fabs makes the result independent of the winding, so
    // clockwise triangles do not cancel others in a sum.
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

float totalArea(const std::vector<Triangle>& triangles) {
    float sum = 0.0f;
    for (const Triangle& t : triangles) {
        sum += areaOf(t);
    }
    return sum;
}

bool inside(const Triangle& t, Vec2 p) {
    auto side = [](Vec2 a, Vec2 b, Vec2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    // Each value tells by its sign on which side of one edge p lies. Inside, the three signs
    // agree, whichever way the triangle winds; a value within eps of zero counts as neither sign,
    // so points on an edge belong to both triangles that share it and no gap shows along a seam.
    const float d0 = side(t[0].position, t[1].position, p);
    const float d1 = side(t[1].position, t[2].position, p);
    const float d2 = side(t[2].position, t[0].position, p);
    const float eps = 1e-4f;
    const bool hasNegative = d0 < -eps || d1 < -eps || d2 < -eps;
    const bool hasPositive = d0 > eps || d1 > eps || d2 > eps;
    return !(hasNegative && hasPositive);
}

bool covered(const std::vector<Triangle>& triangles, Vec2 p) {
    for (const Triangle& t : triangles) {
        if (inside(t, p)) {
            return true;
        }
    }
    return false;
}

// Sample points over a rectangle, off any line a sweep or a bar could stop on.
template <typename Visit> void forSamples(const Rect& r, Visit visit) {
    constexpr int kSteps = 20;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            // The unequal offsets keep samples off both diagonals and both middle lines of the
            // rectangle: fx equals fy for no i and j, and fx + fy = 1 would need i + j + 0.9 = 20.
            // The first sample lies at the fractions (0.015, 0.03).
            const float fx = (static_cast<float>(i) + 0.3f) / kSteps;
            const float fy = (static_cast<float>(j) + 0.6f) / kSteps;
            visit(Vec2{fx, fy},
                  Vec2{r.getMinX() + fx * r.size.width, r.getMinY() + fy * r.size.height});
        }
    }
}

void expectTextureCoordinatesFollowPositions(const NullRenderer::DrawCall& call,
                                             const Picture& picture) {
    for (const Vertex& v : call.vertices) {
        const Vec2 uv = picture.uvAt(v.position);
        EXPECT_NEAR(v.texCoord.x, uv.x, 1e-5) << "at " << v.position.x << ", " << v.position.y;
        EXPECT_NEAR(v.texCoord.y, uv.y, 1e-5) << "at " << v.position.x << ", " << v.position.y;
    }
}

// The call draws exactly `shown`: nothing outside it, all of it, nothing twice.
void expectDrawsExactly(const NullRenderer::DrawCall& call, const Rect& shown) {
    for (const Vertex& v : call.vertices) {
        EXPECT_GE(v.position.x, shown.getMinX() - 1e-3);
        EXPECT_LE(v.position.x, shown.getMaxX() + 1e-3);
        EXPECT_GE(v.position.y, shown.getMinY() - 1e-3);
        EXPECT_LE(v.position.y, shown.getMaxY() + 1e-3);
    }
    const std::vector<Triangle> triangles = trianglesOf(call);
    // Catches what the other two checks miss: a part drawn twice stays within the bounds and is
    // covered, but raises the sum. A gap too small to hit a sample lowers it.
    EXPECT_NEAR(totalArea(triangles), shown.size.width * shown.size.height, 1e-2);
    forSamples(shown, [&](Vec2, Vec2 p) {
        EXPECT_TRUE(covered(triangles, p)) << "not drawn: " << p.x << ", " << p.y;
    });
}

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 64 x 32 sheet: an untrimmed 40 x 20 gauge in its top-left corner, a second one in
        // its bottom-right corner, and a trimmed frame (20 x 10 pixels at (2, 2) of a 24 x 14
        // picture, its centre 1 right of and 1 below the picture's).
        sheet = Texture::createWithPixels(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
        ASSERT_TRUE(sheet);
        gauge = SpriteFrame::createWithTexture(sheet, Rect{0, 0, 40, 20});
        otherGauge = SpriteFrame::createWithTexture(sheet, Rect{24, 12, 40, 20});
        // Frame rectangles count y down from the top of the sheet, while the offset counts it up.
        // The borders left and below are therefore (24 - 20) / 2 + 1 = 3 and (14 - 10) / 2 - 1 =
        // 1, the numbers the trimmed tests start from.
        trimmed = SpriteFrame::create(sheet, Rect{2, 2, 20, 10}, Vec2{1, -1}, Size{24, 14});
    }

    void TearDown() override { Director::getInstance().reset(); }

    // A timer over the gauge, its centre at (200, 100): the picture covers (180, 90)-(220, 110).
    RefPtr<ProgressTimer> gaugeTimer(ProgressTimer::Type type, float percentage) {
        RefPtr<ProgressTimer> timer = ProgressTimer::create(Sprite::createWithSpriteFrame(gauge));
        timer->setType(type);
        timer->setPercentage(percentage);
        timer->setPosition(200, 100);
        return timer;
    }

    static Picture gaugePicture() {
        // The lower-left corner has the larger v because v grows downwards in the sheet: the
        // gauge's bottom edge is at row 20 of 32 and its top edge at row 0.
        return {Rect{180, 90, 40, 20}, {0.0f, 20.0f / 32}, {40.0f / 64, 0.0f}};
    }

    std::vector<NullRenderer::DrawCall> drawOnce(Node& root,
                                                 Color4B parent = Color4B{255, 255, 255, 255}) {
        // Visiting with the identity transform makes a root's own position its world position, and
        // the default white, opaque parent leaves colours unchanged. The result is returned by
        // value, so a test can draw again without losing the calls it already holds.
        renderer.setRecording(true);
        renderer.beginFrame(Color4B{0, 0, 0, 255});
        root.visit(renderer, AffineTransform::identity(), parent);
        renderer.endFrame();
        return renderer.getLastFrameDrawCalls();
    }

    // Declared first and so destroyed last, after the sheet whose texture id was asked of it.
    NullRenderer renderer;
    RefPtr<Texture> sheet;
    RefPtr<SpriteFrame> gauge;
    RefPtr<SpriteFrame> otherGauge;
    RefPtr<SpriteFrame> trimmed;
};

TEST_F(ProgressTimerTest, ANewTimerIsAnEmptyBarFromTheLeftTheSizeOfItsSprite) {
    Sprite* sprite = Sprite::createWithSpriteFrame(trimmed);
    RefPtr<ProgressTimer> timer = ProgressTimer::create(sprite);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->getSprite(), sprite);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Bar);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.0f, 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1.0f, 0.0f));
    // The size of the untrimmed picture, not the 20 x 10 pixels that are drawn.
    EXPECT_EQ(timer->getContentSize(), Size(24, 14));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(drawOnce(*timer).empty());

    // Anchor and position place it as any node: lower-left corner on (10, 20), the trimmed
    // picture (3, 1) into the box.
    timer->setAnchorPoint({0, 0});
    timer->setPosition(10, 20);
    timer->setPercentage(100);
    auto calls = drawOnce(*timer);
    ASSERT_EQ(calls.size(), 1u);
    expectDrawsExactly(calls[0], Rect{13, 21, 20, 10});
}

TEST_F(ProgressTimerTest, BarShowsItsPercentageFromTheLeftAsOneCutQuad) {
    struct Case {
        float set;
        float kept;
        float shownWidth; // of the 40 px gauge; 0 draws nothing
    };
    // The width is the kept percentage of 40 px: 37.5 gives 15, and 1 gives 0.4, which must still
    // be drawn. Values outside 0 to 100 are clamped when set, so -5 behaves as 0 and 150 as 100.
    const Case cases[] = {
        {0, 0, 0}, {37.5f, 37.5f, 15}, {100, 100, 40}, {-5, 0, 0}, {150, 100, 40}, {1, 1, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "percentage " << c.set);
        RefPtr<ProgressTimer> timer = gaugeTimer(ProgressTimer::Type::Bar, c.set);
        EXPECT_EQ(timer->getPercentage(), c.kept);
        auto calls = drawOnce(*timer);
        if (c.shownWidth == 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].vertices.size(), 4u);
        EXPECT_EQ(calls[0].indices.size(), 6u);
        EXPECT_EQ(calls[0].texture, sheet->getTextureId(renderer));
        expectDrawsExactly(calls[0], Rect{180, 90, c.shownWidth, 20});
        expectTextureCoordinatesFollowPositions(calls[0], gaugePicture());
    }
}

TEST_F(ProgressTimerTest, MidpointAndChangeRateChooseWhereTheBarGrowsFrom) {
    struct Case {
        const char* label;
        Vec2 midpoint;
        Vec2 rate;
        Vec2 keptMidpoint;
        Vec2 keptRate;
        Rect shown; // at 50 percent, in the gauge's box
    };
    // On each axis the shown share is 1 - rate * (1 - percentage / 100), and the hidden rest is
    // split at the midpoint. A rate of 0.25 at 50 percent shows 1 - 0.25 * 0.5 = 0.875 of the
    // width, 35 px; a rate of 0 leaves the axis whole. With the midpoint at 0.5 and a rate of 1,
    // half of 40 px is hidden, 10 px of it on the left. Midpoint and rate are clamped to 0 to 1
    // per axis.
    const Case cases[] = {
        {"from the right", {1, 0.5f}, {1, 0}, {1, 0.5f}, {1, 0}, {20, 0, 20, 20}},
        {"from the middle, both ways", {0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {1, 1}, {10, 5, 20, 10}},
        {"from the bottom", {0.5f, 0}, {0, 1}, {0.5f, 0}, {0, 1}, {0, 0, 40, 10}},
        {"from the top", {0.5f, 1}, {0, 1}, {0.5f, 1}, {0, 1}, {0, 10, 40, 10}},
        {"a quarter of the rate", {0, 0}, {0.25f, 0}, {0, 0}, {0.25f, 0}, {0, 0, 35, 20}},
        {"clamped into the box", {-1, 2}, {3, -1}, {0, 1}, {1, 0}, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RefPtr<ProgressTimer> timer = gaugeTimer(ProgressTimer::Type::Bar, 50);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        EXPECT_EQ(timer->getMidpoint(), c.keptMidpoint);
        EXPECT_EQ(timer->getBarChangeRate(), c.keptRate);
        auto calls = drawOnce(*timer);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].vertices.size(), 4u);
        expectDrawsExactly(calls[0], Rect{180 + c.shown.origin.x, 90 + c.shown.origin.y,
                                          c.shown.size.width, c.shown.size.height});
        expectTextureCoordinatesFollowPositions(calls[0], gaugePicture());
    }
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClockAroundTheCentre) {
    struct Case {
        float set;
        float kept;
        float areaShare; // of the whole picture
    };
    const Case cases[] = {
        {0, 0, 0},
        // Short of the top-right corner: 0.5 * 0.5 * 0.5 * tan(39.6 degrees).
        {11, 11, 0.1034148f},
        {12.5f, 12.5f, 0.125f}, // 12 o'clock to the top-right corner
        {25, 25, 0.25f},        // the top-right quarter
        {37.5f, 37.5f, 0.375f}, // and on to the bottom-right corner
        // Half the box, then the triangle from 6 o'clock 36 degrees on along the bottom edge:
        // 0.5 + 0.5 * 0.5 * 0.5 * tan(36 degrees).
        {60, 60, 0.5908178f},
        {100, 100, 1},
        {-5, 0, 0},
        {150, 100, 1},
    };
    const Rect whole = gaugePicture().world;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "percentage " << c.set);
        RefPtr<ProgressTimer> timer = gaugeTimer(ProgressTimer::Type::Radial, c.set);
        EXPECT_EQ(timer->getPercentage(), c.kept);
        auto calls = drawOnce(*timer);
        if (c.areaShare == 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        const std::vector<Triangle> triangles = trianglesOf(calls[0]);
        EXPECT_LE(triangles.size(), 8u);
        // 800 is the area of the 40 x 20 box; 11 percent covers about 82.7 of it.
        EXPECT_NEAR(totalArea(triangles), c.areaShare * 800, 1e-2);
        // A point is shown when its clockwise angle from 12 o'clock, in the box's own
        // fractions, is inside the sweep.
        forSamples(whole, [&](Vec2 fraction, Vec2 p) {
            // Passing x before y puts angle 0 at the top and lets it grow clockwise. The left half
            // comes out negative and is moved up by a full turn: the fraction (0.25, 0.5) gives
            // -90 degrees, so 270, and appears only above 75 percent. Using fractions instead of
            // pixels makes the sweep reach the corner at 12.5 percent although the box is not
            // square.
            float angle = std::atan2(fraction.x - 0.5f, fraction.y - 0.5f);
            if (angle < 0) {
                angle += 6.2831853f;
            }
            const bool expected = angle < c.kept / 100.0f * 6.2831853f;
            EXPECT_EQ(covered(triangles, p), expected) << "at " << p.x << ", " << p.y;
        });
        expectTextureCoordinatesFollowPositions(calls[0], gaugePicture());
        // At a quarter the sweep has straight edges, so the stricter rectangle check applies as
        // well: from the centre (200, 100) to the corner (220, 110).
        if (c.kept == 25) {
            expectDrawsExactly(calls[0], Rect{200, 100, 20, 10});
        }
        if (c.kept == 100) {
            expectDrawsExactly(calls[0], whole);
        }
    }
}

TEST_F(ProgressTimerTest, TrimmedAndFlippedPicturesAreCutToTheShownPartOfTheirBox) {
    // The trimmed frame's box is 24 x 14 with its lower-left corner at (0, 0) here; its picture
    // covers (3, 1)-(23, 11), or (1, 1)-(21, 11) mirrored.
    const Picture plain{Rect{3, 1, 20, 10}, {2.0f / 64, 12.0f / 32}, {22.0f / 64, 2.0f / 32}};
    // Mirroring happens within the box, so the 3 px border moves to the right and the 1 px border
    // to the left; the two u values change places while v stays.
    const Picture mirrored{Rect{1, 1, 20, 10}, {22.0f / 64, 12.0f / 32}, {2.0f / 64, 2.0f / 32}};
    struct Case {
        const char* label;
        bool flipX;
        ProgressTimer::Type type;
        float percentage;
        Rect shown; // empty: nothing drawn
    };
    // Percentages measure the 24 x 14 box, not the trimmed picture. Half a bar ends at x = 12, so
    // the picture shows from 3 to 12, 9 px, or mirrored from 1 to 12, 11 px. Ten percent ends at
    // 2.4, before the picture begins at 3. A radial quarter starts at the box centre (12, 7) and
    // is cut at the picture's edge, (23, 11) or mirrored (21, 11).
    const Case cases[] = {
        {"bar, half the box", false, ProgressTimer::Type::Bar, 50, {3, 1, 9, 10}},
        {"bar, inside the trimmed border", false, ProgressTimer::Type::Bar, 10, {}},
        {"bar, full", false, ProgressTimer::Type::Bar, 100, {3, 1, 20, 10}},
        {"bar, mirrored", true, ProgressTimer::Type::Bar, 50, {1, 1, 11, 10}},
        {"radial, a quarter", false, ProgressTimer::Type::Radial, 25, {12, 7, 11, 4}},
        {"radial, full", false, ProgressTimer::Type::Radial, 100, {3, 1, 20, 10}},
        {"radial, mirrored quarter", true, ProgressTimer::Type::Radial, 25, {12, 7, 9, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Sprite* sprite = Sprite::createWithSpriteFrame(trimmed);
        sprite->setFlipX(c.flipX);
        RefPtr<ProgressTimer> timer = ProgressTimer::create(sprite);
        timer->setAnchorPoint({0, 0});
        timer->setType(c.type);
        timer->setPercentage(c.percentage);
        auto calls = drawOnce(*timer);
        if (c.shown.size.width == 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        expectDrawsExactly(calls[0], c.shown);
        expectTextureCoordinatesFollowPositions(calls[0], c.flipX ? mirrored : plain);
    }
}

TEST_F(ProgressTimerTest, ColourAndOpacityOfTheParentsTheTimerAndItsSpriteReachTheVertices) {
    RefPtr<Node> root = Node::create();
    root->setOpacity(128);
    root->setColor(Color3B{255, 128, 255});
    Sprite* sprite = Sprite::createWithSpriteFrame(gauge);
    sprite->setColor(Color3B{255, 255, 0});
    sprite->setBlendMode(BlendMode::Additive);
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setColor(Color3B{128, 255, 255});
    timer->setType(ProgressTimer::Type::Radial);
    timer->setPercentage(60);
    root->addChild(timer);

    auto calls = drawOnce(*root);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].blend, BlendMode::Additive);
    // Without a vertex the loop below would pass having checked nothing.
    ASSERT_FALSE(calls[0].vertices.empty());
    for (const Vertex& v : calls[0].vertices) {
        // The colours multiply channel by channel, with 255 as one: red is halved by the timer,
        // green by the root, and the sprite's 0 removes blue. At this point alpha comes from the
        // root alone.
        EXPECT_EQ(v.color, (Color4B{128, 128, 0, 128}));
    }

    sprite->setOpacity(128);
    calls = drawOnce(*root);
    ASSERT_EQ(calls.size(), 1u);
    for (const Vertex& v : calls[0].vertices) {
        // Root and sprite both count: 128 * 128 / 255 is about 64.
        EXPECT_EQ(v.color.a, 64);
    }

    timer->setOpacity(0);
    EXPECT_TRUE(drawOnce(*root).empty()) << "a fully transparent timer costs no draw call";
}

TEST_F(ProgressTimerTest, ChangesBetweenFramesAreDrawnAtTheNextFrame) {
    RefPtr<ProgressTimer> timer = gaugeTimer(ProgressTimer::Type::Radial, 25);
    auto calls = drawOnce(*timer);
    ASSERT_EQ(calls.size(), 1u);
    expectDrawsExactly(calls[0], Rect{200, 100, 20, 10});

    timer->setPercentage(100);
    calls = drawOnce(*timer);
    ASSERT_EQ(calls.size(), 1u);
    expectDrawsExactly(calls[0], gaugePicture().world);

    timer->setType(ProgressTimer::Type::Bar);
    timer->setPercentage(50);
    calls = drawOnce(*timer);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].vertices.size(), 4u);
    expectDrawsExactly(calls[0], Rect{180, 90, 20, 20});

    // Moves the box 100 px to the right, so its left edge goes from 180 to 280 while the shown
    // half stays the same.
    timer->setPosition(300, 100);
    calls = drawOnce(*timer);
    ASSERT_EQ(calls.size(), 1u);
    expectDrawsExactly(calls[0], Rect{280, 90, 20, 20});

    // The sprite's own changes reach the timer without telling it: a mirrored picture, then
    // another picture of the same size.
    timer->getSprite()->setFlipX(true);
    calls = drawOnce(*timer);
    ASSERT_EQ(calls.size(), 1u);
    // The Picture spans the full 40 px although half of them are drawn: texture coordinates are
    // spread over the uncut picture, and the cut must not squeeze them. Mirrored, u runs from 40 /
    // 64 down to 0.
    expectTextureCoordinatesFollowPositions(
        calls[0], Picture{Rect{280, 90, 40, 20}, {40.0f / 64, 20.0f / 32}, {0.0f, 0.0f}});

    timer->getSprite()->setFlipX(false);
    // This gauge lies at (24, 12) in the sheet and ends at (64, 32), so u runs from 24 / 64 to 1,
    // and v from 1 at the bottom to 12 / 32 at the top. Equal frame sizes keep the timer's box
    // valid.
    timer->getSprite()->setSpriteFrame(otherGauge.get());
    calls = drawOnce(*timer);
    ASSERT_EQ(calls.size(), 1u);
    expectDrawsExactly(calls[0], Rect{280, 90, 20, 20});
    expectTextureCoordinatesFollowPositions(
        calls[0], Picture{Rect{280, 90, 40, 20}, {24.0f / 64, 1.0f}, {1.0f, 12.0f / 32}});
}

TEST_F(ProgressTimerTest, WithoutASpriteOrAPictureItLogsAndDrawsNothing) {
    {
        // Has to exist before create, which is where the message is logged.
        LogCapture log;
        RefPtr<ProgressTimer> timer = ProgressTimer::create(nullptr);
        ASSERT_TRUE(timer);
        EXPECT_TRUE(log.contains("ProgressTimer"));
        EXPECT_EQ(timer->getContentSize(), Size(0, 0));
        timer->setPercentage(100);
        // Still a node that draws its children.
        timer->addChild(Sprite::createWithSpriteFrame(gauge));
        auto calls = drawOnce(*timer);
        ASSERT_EQ(calls.size(), 1u);
        // Four vertices mean that the child is drawn as a full quad, untouched by its parent's
        // percentage or missing sprite.
        EXPECT_EQ(calls[0].vertices.size(), 4u);
    }
    // The second case: a sprite is there but has no picture, so even a full radial sweep has
    // nothing to cut.
    RefPtr<ProgressTimer> empty = ProgressTimer::create(Sprite::create());
    ASSERT_TRUE(empty);
    empty->setType(ProgressTimer::Type::Radial);
    empty->setPercentage(100);
    EXPECT_TRUE(drawOnce(*empty).empty());
}

} // namespace
