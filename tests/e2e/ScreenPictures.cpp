#include "tests/e2e/ScreenPictures.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace e2e {

namespace {

// Every fourth pixel of every fourth row is enough to tell screens apart, and quick.
constexpr int kSampleStep = 4;

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

Box whole(const Screenshot& s) {
    return {0, 0, s.width, s.height};
}

bool sameSize(const Screenshot& a, const Screenshot& b) {
    return a.width == b.width && a.height == b.height && a.width > 0 && a.height > 0;
}

// The mean of `value` over the points of a grid laid on `box`, `step` pixels apart; a share
// when `value` is 0 or 1.
double meanOverGrid(Box box, int step, const std::function<double(int x, int y)>& value) {
    double total = 0.0;
    long points = 0;
    for (int y = box.top; y < box.bottom; y += step) {
        for (int x = box.left; x < box.right; x += step) {
            total += value(x, y);
            ++points;
        }
    }
    return points > 0 ? total / points : 0.0;
}

// The mean difference of the colour channels over the samples of one box.
double boxDifference(const Screenshot& a, const Screenshot& b, Box box) {
    return meanOverGrid(box, kSampleStep, [&](int x, int y) {
        const Screenshot::Pixel p = a.at(x, y);
        const Screenshot::Pixel q = b.at(x, y);
        return (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
    });
}

bool alike(Screenshot::Pixel p, Screenshot::Pixel q) {
    // How far a channel may stray from the asset after the renderer's filtering and blending.
    constexpr int kSameChannel = 12;
    return std::abs(p.r - q.r) <= kSameChannel && std::abs(p.g - q.g) <= kSameChannel &&
           std::abs(p.b - q.b) <= kSameChannel;
}

// Whether a tenth of the pixels of the box around the screen's centre are not white: the first
// logo picture (560 x 300, its own background white) is there.
bool somethingInTheCentre(const Screenshot& s) {
    const Box centre{s.width / 2 - 280, s.height / 2 - 150, s.width / 2 + 280, s.height / 2 + 150};
    return meanOverGrid(centre, kSampleStep,
                        [&](int x, int y) { return nearWhite(s.at(x, y)) ? 0.0 : 1.0; }) >= 0.1;
}

} // namespace

bool nearWhite(Screenshot::Pixel p) {
    return p.r >= 235 && p.g >= 235 && p.b >= 235;
}

bool black(Screenshot::Pixel p) {
    return p.r < 8 && p.g < 8 && p.b < 8;
}

Screenshot loadAssetPicture(const std::string& relativePath) {
    const std::filesystem::path path = std::filesystem::path(CIRRUS_ASSETS_DIR) / relativePath;
    Screenshot picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) {
        return {};
    }
    picture.rgb.assign(pixels,
                       pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

bool showsFirstLogo(const Screenshot& s) {
    return nearWhite(s.at(8, 8)) && nearWhite(s.at(s.width - 8, s.height - 8)) &&
           somethingInTheCentre(s);
}

bool showsFadedOverWhite(const Screenshot& shot, const Screenshot& picture) {
    if (!sameSize(shot, picture)) {
        return false;
    }
    double cross = 0.0;
    double norm = 0.0;
    for (std::size_t i = 0; i < shot.rgb.size(); i += 3 * 7) {
        const double fromWhiteShot = 255.0 - shot.rgb[i];
        const double fromWhitePicture = 255.0 - picture.rgb[i];
        cross += fromWhiteShot * fromWhitePicture;
        norm += fromWhitePicture * fromWhitePicture;
    }
    const double opacity = norm > 0.0 ? cross / norm : 0.0;
    double error = 0.0;
    int samples = 0;
    for (std::size_t i = 0; i < shot.rgb.size(); i += 3 * 7) {
        const double expected = 255.0 - opacity * (255.0 - picture.rgb[i]);
        error += std::abs(shot.rgb[i] - expected);
        ++samples;
    }
    return samples > 0 && error / samples < 6.0;
}

double meanDifference(const Screenshot& a, const Screenshot& b) {
    return sameSize(a, b) ? boxDifference(a, b, whole(a)) : 255.0;
}

double changedShare(const Screenshot& a, const Screenshot& b) {
    if (!sameSize(a, b)) {
        return 1.0;
    }
    // A cell of the screen that changes on its own is a moving sprite or a scrolling map.
    constexpr int kCellSize = 40;
    // A cell whose mean channel difference stays under this shows the same thing as before.
    constexpr double kUnchangedCell = 2.0;
    return meanOverGrid(whole(a), kCellSize, [&](int left, int top) {
        const Box cell{left, top, std::min(left + kCellSize, a.width),
                       std::min(top + kCellSize, a.height)};
        return boxDifference(a, b, cell) > kUnchangedCell ? 1.0 : 0.0;
    });
}

double shareShowing(const Screenshot& shot, const Screenshot& picture) {
    if (!sameSize(shot, picture)) {
        return 0.0;
    }
    return meanOverGrid(whole(shot), kSampleStep, [&](int x, int y) {
        return alike(shot.at(x, y), picture.at(x, y)) ? 1.0 : 0.0;
    });
}

double meanBrightness(const Screenshot& shot) {
    return meanOverGrid(whole(shot), kSampleStep, [&](int x, int y) {
        const Screenshot::Pixel p = shot.at(x, y);
        return (p.r + p.g + p.b) / 3.0;
    });
}

PictureBox pictureBoxIn(int width, int height) {
    constexpr double kDesignWidth = 1280.0;
    constexpr double kDesignHeight = 720.0;
    const double scale = std::min(width / kDesignWidth, height / kDesignHeight);
    PictureBox box;
    box.width = static_cast<int>(std::lround(kDesignWidth * scale));
    box.height = static_cast<int>(std::lround(kDesignHeight * scale));
    box.left = (width - box.width) / 2;
    box.top = (height - box.height) / 2;
    return box;
}

Screenshot pictureInWindow(const Screenshot& shot) {
    const PictureBox box = pictureBoxIn(shot.width, shot.height);
    Screenshot picture;
    if (box.width <= 0 || box.height <= 0) {
        return picture;
    }
    picture.width = 1280;
    picture.height = 720;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The centre of the design pixel, in the window.
            const Screenshot::Pixel p =
                shot.at(box.left + static_cast<int>((x + 0.5) * box.width / picture.width),
                        box.top + static_cast<int>((y + 0.5) * box.height / picture.height));
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 3;
            picture.rgb[i] = static_cast<std::uint8_t>(p.r);
            picture.rgb[i + 1] = static_cast<std::uint8_t>(p.g);
            picture.rgb[i + 2] = static_cast<std::uint8_t>(p.b);
        }
    }
    return picture;
}

double blackShareOfTheBars(const Screenshot& shot) {
    const PictureBox box = pictureBoxIn(shot.width, shot.height);
    constexpr int kMargin = 2;
    const auto onABar = [&](int x, int y) {
        return x < box.left - kMargin || x >= box.left + box.width + kMargin ||
               y < box.top - kMargin || y >= box.top + box.height + kMargin;
    };
    double black = 0.0;
    long bars = 0;
    for (int y = 0; y < shot.height; y += 2) {
        for (int x = 0; x < shot.width; x += 2) {
            if (onABar(x, y)) {
                black += e2e::black(shot.at(x, y)) ? 1.0 : 0.0;
                ++bars;
            }
        }
    }
    return bars > 0 ? black / bars : 1.0;
}

} // namespace e2e
