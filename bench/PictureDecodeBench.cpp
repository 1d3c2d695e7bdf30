// Which PNG decoder turns the game's pictures into RGBA8 fastest. The pictures are the ones
// tools/assetgen bakes into the build tree, read into memory before the clock starts, so only
// decoding is timed: PNG in memory -> straight-alpha RGBA8 rows, as a texture needs them.
//  - <Group>_Baseline: stb_image (the decoder the engine used first);
//  - <Group>_Libpng: libpng's simplified reader;
//  - <Group>_Spng: libspng;
//  - <Group>_Engine: what engine::decodeImage does (whichever of them the engine keeps).
// DecodeAll decodes every generated PNG once per iteration; DecodeLargest only the largest
// (a 2048 x 1024 level map). Each variant also checks its pixels against stb's, so a decoder
// that is fast because it is wrong fails the run instead of winning it.

#include "engine/scene/ImageDecoder.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The length of expected serves three purposes: it is the reference for the pixel check, the sort
// key in pictures(), and, divided by 4, the pixel count for the counters.
struct Picture {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> expected; // stb's pixels
};

// The common result of all four decoders, so that decodeEach can drive them through one function
// pointer and compare rgba byte for byte.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

std::optional<Decoded> decodeStb(const std::vector<std::uint8_t>& png) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb expand every picture to four channels; channels receives the file's
    // own count and is not needed afterwards.
    stbi_uc* pixels =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    if (!pixels) {
        return std::nullopt;
    }
    // The pixels are copied out before stb's buffer is freed, and that copy is part of the timed
    // work. The cast widens the whole product to size_t: 2048 x 1024 x 4 gives 8,388,608 bytes.
    Decoded out{w, h,
                std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return out;
}

std::optional<Decoded> decodeLibpng(const std::vector<std::uint8_t>& png) {
    png_image image{};
    // libpng's simplified reader requires a zeroed structure with its version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        return std::nullopt;
    }
    // The format must be chosen before PNG_IMAGE_SIZE is used, because the macro derives the bytes
    // per pixel from it.
    image.format = PNG_FORMAT_RGBA;
    Decoded out{static_cast<int>(image.width), static_cast<int>(image.height),
                std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 means tightly packed rows, the layout of the expected pixels. No
    // background is needed because the output keeps its alpha, and no colour map because the
    // format is not indexed.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::optional<Decoded> decodeSpng(const std::vector<std::uint8_t>& png) {
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) {
        return std::nullopt;
    }
    std::optional<Decoded> out;
    spng_ihdr ihdr{};
    std::size_t size = 0;
    // spng returns 0 on success. The chain keeps the required order, buffer first, then header and
    // size, and stops at the first failure.
    if (spng_set_png_buffer(ctx, png.data(), png.size()) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0) {
        Decoded d{static_cast<int>(ihdr.width), static_cast<int>(ihdr.height),
                  std::vector<std::uint8_t>(size)};
        if (spng_decode_image(ctx, d.rgba.data(), size, SPNG_FMT_RGBA8, 0) == 0) {
            out = std::move(d);
        }
    }
    // Every outcome after the context is created passes through here; a failed step simply leaves
    // out empty.
    spng_ctx_free(ctx);
    return out;
}

std::optional<Decoded> decodeEngine(const std::vector<std::uint8_t>& png) {
    std::optional<engine::DecodedImage> image = engine::decodeImage(png.data(), png.size());
    if (!image) {
        return std::nullopt;
    }
    return Decoded{image->width, image->height, std::move(image->rgba)};
}

std::vector<std::uint8_t> readWhole(const std::filesystem::path& path) {
    // A file that cannot be opened yields an empty vector, which stb then rejects, so the picture
    // is left out.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every generated PNG, largest first; read once for the whole run.
const std::vector<Picture>& pictures() {
    // Built on the first call and shared by all later benchmarks, so file reading and the
    // reference decoding stay out of the timed loops.
    static const std::vector<Picture> all = [] {
        std::vector<Picture> found;
        std::error_code ec;
        // With the error code, a directory that cannot be opened gives an empty range instead of
        // an exception, and decodeEach reports the empty list.
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(CIRRUS_BENCH_ASSETS_DIR, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".png") {
                Picture p{entry.path().lexically_relative(CIRRUS_BENCH_ASSETS_DIR).string(),
                          readWhole(entry.path()),
                          {}};
                if (std::optional<Decoded> d = decodeStb(p.bytes)) {
                    p.expected = std::move(d->rgba);
                    found.push_back(std::move(p));
                }
            }
        }
        // Ordered by decoded size, not file size. Directory order is unspecified, so the name
        // breaks ties and the same picture comes first on each run.
        std::sort(found.begin(), found.end(), [](const Picture& a, const Picture& b) {
            return a.expected.size() != b.expected.size() ? a.expected.size() > b.expected.size()
                                                          : a.name < b.name;
        });
        return found;
    }();
    return all;
}

using Decoder = std::optional<Decoded> (*)(const std::vector<std::uint8_t>&);

// Checks the first count pictures once with the given decoder, then times decoding those same
// pictures.
void decodeEach(benchmark::State& state, Decoder decode, std::size_t count) {
    const std::vector<Picture>& all = pictures();
    if (all.empty()) {
        state.SkipWithError("no generated pictures: build the assets first");
        return;
    }
    // Cuts kAll down to the number of pictures found, while a count of 1 stays 1.
    count = std::min(count, all.size());
    for (std::size_t i = 0; i < count; ++i) {
        // This pass runs before the timed loop, so the comparison costs nothing in the result, and
        // a mismatch ends the benchmark before any timing.
        std::optional<Decoded> d = decode(all[i].bytes);
        if (!d || d->rgba != all[i].expected) {
            state.SkipWithError(("wrong pixels for " + all[i].name).c_str());
            return;
        }
    }
    std::int64_t encoded = 0;
    std::int64_t pixels = 0;
    for (std::size_t i = 0; i < count; ++i) {
        encoded += static_cast<std::int64_t>(all[i].bytes.size());
        // Four bytes make a pixel: 8,388,608 expected bytes count as 2,097,152 pixels, shown as
        // about 2.1 Mpixels.
        pixels += static_cast<std::int64_t>(all[i].expected.size() / 4);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<Decoded> d = decode(all[i].bytes);
            // Keeps the compiler from discarding the unused result. The result is destroyed on
            // each pass, so allocating and releasing its buffer is timed too.
            benchmark::DoNotOptimize(d);
        }
    }
    // The byte rate counts compressed PNG input, not decoded output; the two counters below are
    // plain totals for one iteration.
    state.SetBytesProcessed(state.iterations() * encoded);
    state.counters["pictures"] = static_cast<double>(count);
    state.counters["Mpixels"] = static_cast<double>(pixels) / 1e6;
}

// The largest size_t, which decodeEach clamps to the size of the list.
constexpr std::size_t kAll = static_cast<std::size_t>(-1);

void DecodeAll_Baseline(benchmark::State& state) {
    decodeEach(state, decodeStb, kAll);
}
void DecodeAll_Libpng(benchmark::State& state) {
    decodeEach(state, decodeLibpng, kAll);
}
void DecodeAll_Spng(benchmark::State& state) {
    decodeEach(state, decodeSpng, kAll);
}
void DecodeAll_Engine(benchmark::State& state) {
    decodeEach(state, decodeEngine, kAll);
}
// A count of 1 selects the front of the sorted list, the picture with the most decoded bytes.
void DecodeLargest_Baseline(benchmark::State& state) {
    decodeEach(state, decodeStb, 1);
}
void DecodeLargest_Libpng(benchmark::State& state) {
    decodeEach(state, decodeLibpng, 1);
}
void DecodeLargest_Spng(benchmark::State& state) {
    decodeEach(state, decodeSpng, 1);
}
void DecodeLargest_Engine(benchmark::State& state) {
    decodeEach(state, decodeEngine, 1);
}

// One iteration covers the whole set, so a longer minimum time gathers more iterations for a
// steadier mean.
BENCHMARK(DecodeAll_Baseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DecodeAll_Libpng)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DecodeAll_Spng)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DecodeAll_Engine)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DecodeLargest_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeLargest_Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeLargest_Spng)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeLargest_Engine)->Unit(benchmark::kMillisecond);

} // namespace
