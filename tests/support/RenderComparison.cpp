/*
 * Draws one scene through the software renderer and through OpenGL ES, brings both frames to the
 * same RGBA layout with the top row first, and measures how far they differ. The constructor does
 * not throw on a missing renderer but leaves it null, so callers must find whyNotReady() empty
 * before they draw or use the accessors. compare() runs the whole path and writes pictures to disk
 * when the caller's test rejects the difference.
 */
#include "tests/support/RenderComparison.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace test_support {

RenderComparison::RenderComparison() : egl(kWide, kHigh) {
    // The EGL member is declared first, so its context is already current when the GL renderer is
    // built.
    if (egl.isReady()) {
        glesRenderer = std::make_unique<engine::GlesRenderer>();
        glesRenderer->setOutputSize(kWide, kHigh);
    }
    // The window's own layout (no alpha), which SdlRenderer blends into itself as it does in
    // the window.
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_RGB888);
    sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (sdl) {
        softwareRenderer = std::make_unique<engine::SdlRenderer>(sdl, surface);
    }
}

RenderComparison::~RenderComparison() {
    // Users go before what they use: the engine's renderer, then SDL's renderer, then the surface
    // it draws into. The GL renderer goes while its context is still current, as the EGL member is
    // destroyed after this body.
    softwareRenderer.reset();
    if (sdl) {
        SDL_DestroyRenderer(sdl);
    }
    if (surface) {
        SDL_FreeSurface(surface);
    }
    glesRenderer.reset();
}

std::string RenderComparison::whyNotReady() const {
    if (!egl.isReady()) {
        return "no OpenGL ES 2 context: " + egl.getError();
    }
    if (!softwareRenderer) {
        return std::string("no software renderer: ") + SDL_GetError();
    }
    return {};
}

std::vector<std::uint8_t> RenderComparison::drawSoftware(const Scene& scene) {
    softwareRenderer->redrawNextFrame();
    softwareRenderer->beginFrame(engine::Color4B{0, 0, 0, 255});
    scene(*softwareRenderer);
    softwareRenderer->endFrame();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWide) * kHigh * 4);
    for (int y = 0; y < kHigh; ++y) {
        // Rows are found by the pitch in bytes, since SDL may pad a row beyond its pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kWide; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWide + x) * 4];
            // A pixel is a 32-bit word with red in bits 16 to 23, and the cast keeps the low byte:
            // 0x00FF8040 gives 255, 128, 64. The surface has no alpha, so 255 is filled in.
            p[0] = static_cast<std::uint8_t>(row[x] >> 16);
            p[1] = static_cast<std::uint8_t>(row[x] >> 8);
            p[2] = static_cast<std::uint8_t>(row[x]);
            p[3] = 255;
        }
    }
    return rgba;
}

std::vector<std::uint8_t> RenderComparison::drawGles(const Scene& scene) {
    glesRenderer->beginFrame(engine::Color4B{0, 0, 0, 255});
    scene(*glesRenderer);
    glesRenderer->endFrame();
    return egl.readPixels();
}

// Both pictures must hold wide * high * 4 bytes, and neither side may be 0, as the averages divide
// by the area. Alpha is not compared.
PictureDifference RenderComparison::differenceOf(const std::vector<std::uint8_t>& a,
                                                 const std::vector<std::uint8_t>& b, int wide,
                                                 int high) {
    PictureDifference difference;
    const auto at = [wide](int x, int y) { return (static_cast<std::size_t>(y) * wide + x) * 4; };
    // The first index is into a and the second into b. The result is the channel that differs
    // most.
    const auto apart = [&](std::size_t i, std::size_t j) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(int{a[i + c]} - int{b[j + c]}));
        }
        return most;
    };
    long long sum = 0;
    long long apartCount = 0;
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            const std::size_t i = at(x, y);
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int{a[i + c]} - int{b[i + c]});
                sum += d;
                difference.largest = std::max(difference.largest, d);
            }
            // Both ways: a's pixel against b's neighbours, and b's against a's.
            int nearA = 255;
            int nearB = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Neighbours outside the picture are skipped, so a corner pixel has four
                    // candidates, itself included.
                    if (nx < 0 || ny < 0 || nx >= wide || ny >= high) {
                        continue;
                    }
                    nearA = std::min(nearA, apart(i, at(nx, ny)));
                    nearB = std::min(nearB, apart(at(nx, ny), i));
                }
            }
            // A white line one pixel further along in b gives 0 here though `largest` is 255. A
            // white dot found in a alone gives nearA = 255 but nearB = 0, because b's black
            // matches the black beside the dot; taking the larger keeps it from being missed.
            const int nearby = std::max(nearA, nearB);
            difference.largestNearby = std::max(difference.largestNearby, nearby);
            // Strictly above the limit: 24 does not count, 25 does. In a 1280 x 720 picture 9216
            // such pixels make a share of 0.01.
            apartCount += nearby > PictureDifference::kEdgeDifference ? 1 : 0;
        }
    }
    difference.mean = static_cast<double>(sum) / (static_cast<double>(wide) * high * 3);
    difference.shareApart = static_cast<double>(apartCount) / (static_cast<double>(wide) * high);
    return difference;
}

bool RenderComparison::saveBmp(const std::string& path, const std::vector<std::uint8_t>& rgba,
                               int wide, int high) {
    // The surface borrows the vector's memory without copying, hence the const_cast. Saving only
    // reads it, and freeing the surface leaves the pixels to the vector.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), wide, high, 32, wide * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) {
        return false;
    }
    const bool saved = SDL_SaveBMP(picture, path.c_str()) == 0;
    SDL_FreeSurface(picture);
    return saved;
}

PictureDifference RenderComparison::compare(
    const std::string& name, const Scene& scene,
    const std::function<bool(const PictureDifference&)>& failed) {
    // The scene runs twice, once for each renderer, so it must draw the same thing both times.
    const std::vector<std::uint8_t> soft = drawSoftware(scene);
    const std::vector<std::uint8_t> gl = drawGles(scene);
    const PictureDifference difference = differenceOf(soft, gl, kWide, kHigh);
    if (failed(difference)) {
        // Each channel's difference, made four times brighter to be seen.
        std::vector<std::uint8_t> shown(soft.size());
        for (std::size_t i = 0; i < soft.size(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                // A difference of 10 shows as 40; from 64 upwards the min holds it at 255 instead
                // of letting the byte wrap.
                shown[i + c] = static_cast<std::uint8_t>(
                    std::min(255, 4 * std::abs(int{soft[i + c]} - int{gl[i + c]})));
            }
            shown[i + 3] = 255;
        }
        // The folder is relative to the working folder and may already exist. A later run with the
        // same name overwrites its pictures.
        std::filesystem::create_directories("gles-differences");
        const std::string stem = "gles-differences/" + name;
        saveBmp(stem + "-software.bmp", soft, kWide, kHigh);
        saveBmp(stem + "-gles.bmp", gl, kWide, kHigh);
        saveBmp(stem + "-difference.bmp", shown, kWide, kHigh);
    }
    return difference;
}

} // namespace test_support
