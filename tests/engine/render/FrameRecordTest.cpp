/*
 * Checks that two recorded frames count as the same only when their commands and the data behind
 * them agree. recordFrame fills a record with a fixed sequence of five commands in which one
 * detail can be varied; the tests record a pair and compare it in both directions. The first test
 * also reads a batch back, to pin down how vertices and indices are stored.
 */
#include "engine/render/FrameRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// An 8 by 8 square whose v coordinate runs against y: v is 1 at y = 0 and 0 at y = 8.
const std::vector<Vertex> kQuad = {{{0, 0}, {0, 1}, {255, 255, 255, 255}},
                                   {{8, 0}, {1, 1}, {255, 255, 255, 255}},
                                   {{0, 8}, {0, 0}, {255, 255, 255, 255}},
                                   {{8, 8}, {1, 0}, {255, 255, 255, 255}}};
// Two triangles that share the edge between corners 1 and 2.
const std::vector<int> kQuadIndices = {0, 1, 2, 2, 1, 3};

// A frame like the game's: a clear, a batch, a pass into a target, another batch.
void recordFrame(FrameRecord& frame, const std::function<void(std::vector<Vertex>&)>& change = {},
                 Color4B clear = {0, 0, 0, 255}, TextureId texture = 7,
                 BlendMode blend = BlendMode::Alpha) {
    frame.clear();
    frame.addClear(clear);
    // A copy, because the change must reach the first batch only; the batch inside the target is
    // recorded from kQuad as it stands.
    std::vector<Vertex> vertices = kQuad;
    if (change) {
        change(vertices);
    }
    frame.addTriangles(texture, blend, vertices, kQuadIndices);
    frame.addBeginTarget(9, Color4B{0, 0, 0, 0});
    frame.addTriangles(3, BlendMode::Additive, kQuad, kQuadIndices);
    frame.addEndTarget();
}

TEST(FrameRecordTest, TheSameDrawingIsTheSameFrame) {
    FrameRecord shown;
    FrameRecord next;
    recordFrame(shown);
    recordFrame(next);
    EXPECT_TRUE(next.sameAs(shown));
    EXPECT_TRUE(shown.sameAs(next));
    ASSERT_EQ(next.getCommands().size(), 5u);
    const FrameRecord::Command& batch = next.getCommands()[1];
    EXPECT_EQ(batch.kind, FrameRecord::Kind::Triangles);
    EXPECT_EQ(batch.vertexCount, 4u);
    EXPECT_EQ(batch.indexCount, 6u);
    EXPECT_EQ(next.verticesOf(batch)[3].position.x, 8.0f);
    EXPECT_EQ(next.indicesOf(batch)[5], 3);
    // Kept in the second batch's own numbering, after the first batch's vertices.
    const FrameRecord::Command& inTarget = next.getCommands()[3];
    EXPECT_EQ(inTarget.firstVertex, 4u);
    EXPECT_EQ(next.indicesOf(inTarget)[0], 0);
}

TEST(FrameRecordTest, AnyDifferenceMakesAnotherFrame) {
    struct Case {
        const char* what;
        std::function<void(FrameRecord&)> record;
    };
    const Case cases[] = {
        {"a sprite moved by a hundredth of a pixel",
         [](FrameRecord& f) { recordFrame(f, [](auto& v) { v[0].position.x += 0.01f; }); }},
        {"a sprite faded by one step",
         [](FrameRecord& f) { recordFrame(f, [](auto& v) { v[2].color.a = 254; }); }},
        {"another frame of an animation",
         [](FrameRecord& f) { recordFrame(f, [](auto& v) { v[1].texCoord.x = 0.5f; }); }},
        {"another clear colour", [](FrameRecord& f) { recordFrame(f, {}, {0, 0, 1, 255}); }},
        {"another texture", [](FrameRecord& f) { recordFrame(f, {}, {0, 0, 0, 255}, 8); }},
        {"another blend mode",
         [](FrameRecord& f) { recordFrame(f, {}, {0, 0, 0, 255}, 7, BlendMode::Additive); }},
        {"one more sprite", [](FrameRecord& f) {
             // The vertices double to eight while the index list stays at six, so only the vertex
             // data gives this change away.
             recordFrame(f, [](auto& v) { v.insert(v.end(), kQuad.begin(), kQuad.end()); });
         }},
        {"the target pass left out", [](FrameRecord& f) {
             // The same two batches without the begin and end of the target: three commands
             // against five.
             f.clear();
             f.addClear({0, 0, 0, 255});
             f.addTriangles(7, BlendMode::Alpha, kQuad, kQuadIndices);
             f.addTriangles(3, BlendMode::Additive, kQuad, kQuadIndices);
         }},
        {"nothing drawn", [](FrameRecord& f) { f.clear(); }},
    };
    FrameRecord shown;
    recordFrame(shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameRecord next;
        c.record(next);
        // Asked both ways, since a comparison that walked the commands of one side only would find
        // the empty frame equal to any other.
        EXPECT_FALSE(next.sameAs(shown));
        EXPECT_FALSE(shown.sameAs(next));
    }
}

} // namespace
