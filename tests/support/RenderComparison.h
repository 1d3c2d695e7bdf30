#pragma once

#include "tests/support/EglContext.h"

#include "engine/render/GlesRenderer.h"
#include "engine/render/SdlRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace test_support {

// How far two pictures of one scene lie apart, over the red, green and blue channels.
struct PictureDifference {
    // The largest and the mean difference of one channel of one pixel.
    int largest = 0;
    double mean = 0.0;
    // The largest difference left when each pixel may match any pixel of the other picture
    // within one pixel of it: the edges of shapes, which the two rasterisers may put a pixel
    // apart, count no more than their insides.
    int largestNearby = 0;
    // The share of pixels whose nearby difference passes kEdgeDifference: where one path
    // filters an edge the other cuts to whole pixels or texels.
    double shareApart = 0.0;
    static constexpr int kEdgeDifference = 24;
};

// The two paths blend in different arithmetic (SDL's blitter divides by 256 and rounds down,
// GL rounds each blend to the nearest): inside pictures they agree to a few steps a layer, and
// a pixel may match any pixel beside it, as the rasterisers may put an edge a pixel apart
// (PictureDifference::largestNearby). What stays apart by more than kEdgeDifference are the
// edges of turned, scaled and half-pixel-placed pictures, which SDL maps to the nearest texel
// and cuts to whole pixels where GL filters the four texels around: at most this share of the
// picture may be such edges.
inline constexpr double kMostShareApart = 0.01;
// Over the whole picture the roundings average out: a full-screen picture drawn scaled (the
// battle's map) is resampled at every pixel and stays near 2.5; a mean above this is a colour
// gone wrong somewhere large (a lost tint, a wrong blend, a flipped target), not edges.
inline constexpr double kMeanBound = 4.0;

inline bool tooFarApart(const PictureDifference& difference) {
    return difference.shareApart > kMostShareApart || difference.mean > kMeanBound;
}

// One scene drawn twice at 1280 x 720: by the software path (SdlRenderer on SDL's software
// renderer, into a surface laid out as a window's) and by GlesRenderer in an EGL pbuffer.
class RenderComparison {
public:
    using Scene = std::function<void(engine::Renderer&)>;
    static constexpr int kWide = 1280;
    static constexpr int kHigh = 720;

    RenderComparison();
    ~RenderComparison();
    RenderComparison(const RenderComparison&) = delete;
    RenderComparison& operator=(const RenderComparison&) = delete;

    // Empty when both renderers are there; why not otherwise.
    std::string whyNotReady() const;

    // One frame of `scene` (drawn between beginFrame and endFrame), as RGBA rows top down.
    std::vector<std::uint8_t> drawSoftware(const Scene& scene);
    std::vector<std::uint8_t> drawGles(const Scene& scene);

    // Both pictures and their difference; when `failed` says the difference is too large, the
    // three pictures as BMP files in gles-differences/ under the working folder (the build
    // tree's test folder).
    PictureDifference compare(const std::string& name, const Scene& scene,
                              const std::function<bool(const PictureDifference&)>& failed);

    engine::GlesRenderer& gles() { return *glesRenderer; }
    engine::SdlRenderer& software() { return *softwareRenderer; }
    EglContext& context() { return egl; }

    static PictureDifference differenceOf(const std::vector<std::uint8_t>& a,
                                          const std::vector<std::uint8_t>& b, int wide,
                                          int high);
    // Writes RGBA rows top down as a BMP file; false when it cannot.
    static bool saveBmp(const std::string& path, const std::vector<std::uint8_t>& rgba, int wide,
                        int high);

private:
    EglContext egl;
    std::unique_ptr<engine::GlesRenderer> glesRenderer;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> softwareRenderer;
};

} // namespace test_support
