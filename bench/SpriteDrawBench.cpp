// How much a battle's bullets cost to draw: hundreds of sprites in one batch, visited and turned
// into vertices every frame.
//  - SpriteDraw_Baseline: the same number of quads handed to the renderer ready-made, the floor
//    of any scene-graph drawing;
//  - SpriteDraw_Batched: the sprites of one batch, visited through the node tree, each quad
//    transformed by its world transform;
//  - SpriteDraw_AlternatingTextures: the same sprites, every other one of another texture, so
//    every quad is a draw call of its own (what batching saves).
// The allocs_per_frame counter should read 0: drawing reuses the renderer's buffers.

#include "tests/support/AllocationCounter.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/Texture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

RefPtr<Texture> sheet(int size) {
    return Texture::createWithPixels(
        size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255));
}

// A battle's worth of bullets, moved, turned and faded like the real ones: in one batch, or,
// when every other one uses `other`, in a plain container.
RefPtr<Node> bulletField(int count, Texture* bullets, Texture* other) {
    RefPtr<Node> root = Node::create();
    Node* batch = other ? Node::create() : SpriteBatchNode::createWithTexture(bullets);
    root->addChild(batch);
    for (int i = 0; i < count; ++i) {
        Texture* texture = (other && i % 2) ? other : bullets;
        Sprite* s = Sprite::createWithTexture(texture, Rect(8.0f * (i % 8), 0, 8, 16));
        s->setPosition(static_cast<float>(i * 37 % 1280), static_cast<float>(i * 53 % 720));
        s->setRotation(static_cast<float>(i * 7 % 360));
        s->setOpacity(static_cast<std::uint8_t>(128 + i % 128));
        batch->addChild(s);
    }
    AutoreleasePool::getInstance().clear();
    return root;
}

void drawFrames(benchmark::State& state, Node& root, NullRenderer& renderer) {
    const Color4B white{255, 255, 255, 255};
    // Warm up: textures upload and buffers reach their size.
    renderer.beginFrame(Color4B{});
    root.visit(renderer, AffineTransform::identity(), white);
    renderer.endFrame();
    const test_support::AllocationCounter counter;
    long frames = 0;
    for (auto _ : state) {
        renderer.beginFrame(Color4B{});
        root.visit(renderer, AffineTransform::identity(), white);
        renderer.endFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(counter.count()) / static_cast<double>(frames) : 0.0;
    state.counters["draw_calls"] = renderer.getDrawCallsLastFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SpriteDraw_Baseline(benchmark::State& state) {
    NullRenderer renderer;
    const int count = static_cast<int>(state.range(0));
    std::vector<Vertex> quads(static_cast<std::size_t>(count) * 4);
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    auto submitAll = [&] {
        renderer.beginFrame(Color4B{});
        for (int i = 0; i < count; ++i) {
            renderer.drawTriangles(1, BlendMode::Alpha, &quads[static_cast<std::size_t>(i) * 4], 4,
                                   indices, 6);
        }
        renderer.endFrame();
    };
    submitAll(); // warm up: buffers reach their size
    const test_support::AllocationCounter counter;
    long frames = 0;
    for (auto _ : state) {
        submitAll();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(counter.count()) / static_cast<double>(frames) : 0.0;
    state.counters["draw_calls"] = renderer.getDrawCallsLastFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SpriteDraw_Batched(benchmark::State& state) {
    NullRenderer renderer;
    RefPtr<Texture> bullets = sheet(64);
    RefPtr<Node> root = bulletField(static_cast<int>(state.range(0)), bullets.get(), nullptr);
    drawFrames(state, *root, renderer);
}

void SpriteDraw_AlternatingTextures(benchmark::State& state) {
    NullRenderer renderer;
    RefPtr<Texture> bullets = sheet(64);
    RefPtr<Texture> items = sheet(64);
    RefPtr<Node> root = bulletField(static_cast<int>(state.range(0)), bullets.get(), items.get());
    drawFrames(state, *root, renderer);
}

BENCHMARK(SpriteDraw_Baseline)->Arg(100)->Arg(500)->Arg(2000);
BENCHMARK(SpriteDraw_Batched)->Arg(100)->Arg(500)->Arg(2000);
BENCHMARK(SpriteDraw_AlternatingTextures)->Arg(100)->Arg(500)->Arg(2000);

} // namespace
