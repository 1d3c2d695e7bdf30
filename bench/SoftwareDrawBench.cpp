// What the scene graph costs on top of SDL when SDL draws on the processor, as it does in the
// window wherever OpenGL would only be a software rasteriser. N sprites in two batches (each its
// own texture), drawn into an off-screen 1280 x 720 surface by SDL's software renderer:
//  - SoftwareDraw_Baseline: the same quads, taken once from the scene graph, handed to
//    SDL_RenderGeometry ready-made with the same textures: the floor of any drawing through SDL;
//  - SoftwareDraw_SceneGraph: the sprites visited through the node tree every frame, batched,
//    recorded and handed to SDL by SdlRenderer;
//  - SoftwareDraw_IntoTheSurface: the same, with SdlRenderer given the surface as the window's
//    is given to it, so that it blends into it itself where it can: the turned bullets through
//    its own rasteriser (TexturedTriangle) rather than SDL's.
// Both clear the surface and present every frame. The items_per_second ratio is the share of
// the raw throughput the scene graph keeps.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSheetSize = 64;
const Color4B kClear{20, 30, 60, 255};
const Color4B kWhite{255, 255, 255, 255};

// A sheet of 8 x 16 bullets whose edges fade out, so every quad blends as a real one does.
std::vector<std::uint8_t> sheetPixels(std::uint8_t tint) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSheetSize) * kSheetSize * 4);
    for (int y = 0; y < kSheetSize; ++y) {
        for (int x = 0; x < kSheetSize; ++x) {
            const int edge = std::min({x % 8, 7 - x % 8, y % 16, 15 - y % 16});
            std::uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * kSheetSize + x) * 4];
            texel[0] = tint;
            texel[1] = static_cast<std::uint8_t>(255 - tint);
            texel[2] = 200;
            texel[3] = static_cast<std::uint8_t>(std::min(255, 64 + edge * 64));
        }
    }
    return rgba;
}

struct Sheets {
    std::vector<std::uint8_t> pixels[2] = {sheetPixels(40), sheetPixels(220)};
    RefPtr<Texture> textures[2] = {
        RefPtr<Texture>(Texture::createWithPixels(kSheetSize, kSheetSize, pixels[0])),
        RefPtr<Texture>(Texture::createWithPixels(kSheetSize, kSheetSize, pixels[1]))};
};

// N sprites, moved, turned and faded like a battle's bullets, half in each sheet's batch.
RefPtr<Node> spriteField(int count, const Sheets& sheets) {
    RefPtr<Node> root = Node::create();
    SpriteBatchNode* batches[2] = {SpriteBatchNode::createWithTexture(sheets.textures[0].get()),
                                   SpriteBatchNode::createWithTexture(sheets.textures[1].get())};
    root->addChild(batches[0]);
    root->addChild(batches[1]);
    for (int i = 0; i < count; ++i) {
        Texture* texture = sheets.textures[i % 2].get();
        Sprite* s =
            Sprite::createWithTexture(texture, Rect(8.0f * (i % 8), 16.0f * (i / 8 % 4), 8, 16));
        s->setPosition(static_cast<float>(i * 37 % kWidth), static_cast<float>(i * 53 % kHeight));
        s->setRotation(static_cast<float>(i * 7 % 360));
        s->setOpacity(static_cast<std::uint8_t>(128 + i % 128));
        batches[i % 2]->addChild(s);
    }
    AutoreleasePool::getInstance().clear();
    return root;
}

// An off-screen surface in the window's own pixel layout, with SDL's software renderer on it.
struct SoftwareTarget {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SoftwareTarget() = default;
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget() {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
};

// The batches the scene graph hands a renderer, in SDL's pixels (y down).
struct RawBatch {
    int sheet = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

std::vector<RawBatch> rawBatches(Node& root, const Sheets& sheets) {
    NullRenderer recorder;
    recorder.setRecording(true);
    recorder.beginFrame(kClear);
    root.visit(recorder, AffineTransform::identity(), kWhite);
    recorder.endFrame();
    std::vector<RawBatch> batches;
    for (const NullRenderer::DrawCall& call : recorder.getLastFrameDrawCalls()) {
        RawBatch batch;
        batch.sheet = call.texture == sheets.textures[0]->getTextureId(recorder) ? 0 : 1;
        for (const Vertex& v : call.vertices) {
            batch.vertices.push_back(
                SDL_Vertex{SDL_FPoint{v.position.x, static_cast<float>(kHeight) - v.position.y},
                           SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                           SDL_FPoint{v.texCoord.x, v.texCoord.y}});
        }
        batch.indices = call.indices;
        batches.push_back(std::move(batch));
    }
    return batches;
}

// The sheet as SdlRenderer keeps it on the software renderer: ARGB8888, blended, smoothed.
SDL_Texture* rawSheet(SDL_Renderer* renderer, const std::vector<std::uint8_t>& rgba) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kSheetSize, kSheetSize);
    std::vector<std::uint8_t> converted(rgba.size());
    SDL_ConvertPixels(kSheetSize, kSheetSize, SDL_PIXELFORMAT_RGBA32, rgba.data(), kSheetSize * 4,
                      SDL_PIXELFORMAT_ARGB8888, converted.data(), kSheetSize * 4);
    SDL_UpdateTexture(texture, nullptr, converted.data(), kSheetSize * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SoftwareDraw_Baseline(benchmark::State& state) {
    SoftwareTarget target;
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const Sheets sheets;
    RefPtr<Node> root = spriteField(static_cast<int>(state.range(0)), sheets);
    const std::vector<RawBatch> batches = rawBatches(*root, sheets);
    SDL_Texture* textures[2] = {rawSheet(target.renderer, sheets.pixels[0]),
                                rawSheet(target.renderer, sheets.pixels[1])};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, kClear.r, kClear.g, kClear.b, kClear.a);
        SDL_RenderClear(target.renderer);
        for (const RawBatch& batch : batches) {
            SDL_RenderGeometry(target.renderer, textures[batch.sheet], batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size()));
        }
        SDL_RenderPresent(target.renderer);
    }
    SDL_DestroyTexture(textures[0]);
    SDL_DestroyTexture(textures[1]);
    state.counters["draw_calls"] = static_cast<double>(batches.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void drawThroughTheSceneGraph(benchmark::State& state, bool intoTheSurface) {
    SoftwareTarget target;
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const Sheets sheets;
    RefPtr<Node> root = spriteField(static_cast<int>(state.range(0)), sheets);
    // Destroyed first, before the SDL renderer it draws with, as the host does.
    auto renderer = std::make_unique<SdlRenderer>(target.renderer,
                                                  intoTheSurface ? target.surface : nullptr);
    auto frame = [&] {
        // A battle's picture changes every frame, so each one is drawn and presented.
        renderer->redrawNextFrame();
        renderer->beginFrame(kClear);
        root->visit(*renderer, AffineTransform::identity(), kWhite);
        renderer->endFrame();
    };
    frame(); // the sheets upload
    for (auto _ : state) {
        frame();
    }
    state.counters["draw_calls"] = renderer->getDrawCallsLastFrame();
    state.counters["own_triangles"] = static_cast<double>(renderer->getTrianglesDrawnItself());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SoftwareDraw_SceneGraph(benchmark::State& state) {
    drawThroughTheSceneGraph(state, false);
}

void SoftwareDraw_IntoTheSurface(benchmark::State& state) {
    drawThroughTheSceneGraph(state, true);
}

// Each frame fills far more pixels than fit in a cache, so the figures move with what else the
// machine does: the mean of three runs each.
BENCHMARK(SoftwareDraw_Baseline)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(SoftwareDraw_SceneGraph)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(SoftwareDraw_IntoTheSurface)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
