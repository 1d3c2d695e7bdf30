#include "engine/base/OffsetBox.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>

using namespace engine;

namespace {

// The very floats, a zero's sign too: hit tests compare these edges against the boxes worked
// out the long way.
bool sameBits(float got, float want) {
    return std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(want);
}

// The box kept from a transform's turn and scale and then moved is the box worked out from the
// whole transform, for any translation: the same corner wins at every place, and the sum that
// makes its edge is the same sum.
TEST(OffsetBoxTest, MovedAnywhereItIsTheBoxOfTheWholeTransformToTheBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    std::uniform_real_distribution<float> place(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> length(0.0f, 400.0f);
    std::uniform_real_distribution<float> scale(-3.0f, 3.0f);
    // Values where rounding and zeros have edges of their own; a translation of a negative zero
    // is where a box made by adding offsets would show a positive one.
    const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-7f, -1e-7f, 1e7f, 0.1f, 16777217.0f};
    auto pick = [&](std::uniform_real_distribution<float>& d) {
        return random() % 4 == 0 ? odd[random() % std::size(odd)] : d(random);
    };
    for (int i = 0; i < 20000; ++i) {
        const float radians = angle(random) * 3.14159265f / 180.0f;
        const float sx = pick(scale), sy = pick(scale);
        // Turned and scaled, or (every third) only scaled: the two ways a box is worked out.
        const bool upright = i % 3 == 0;
        const float sine = upright ? 0.0f : std::sin(radians),
                    cosine = upright ? 1.0f : std::cos(radians);
        const AffineTransform shape{cosine * sx, -sine * sx, sine * sy, cosine * sy, 0, 0};
        const Size size{pick(length), pick(length)};
        const OffsetBox kept = OffsetBox::of(shape, size);
        // The same shape at several places, as a bullet flies.
        for (int move = 0; move < 8; ++move) {
            AffineTransform t = shape;
            t.tx = pick(place);
            t.ty = pick(place);
            const Rect want = t.applyToSize(size);
            const Rect got = kept.at(Vec2{t.tx, t.ty});
            ASSERT_TRUE(sameBits(got.origin.x, want.origin.x) &&
                        sameBits(got.origin.y, want.origin.y) &&
                        sameBits(got.size.width, want.size.width) &&
                        sameBits(got.size.height, want.size.height))
                << "transform " << t.a << " " << t.b << " " << t.c << " " << t.d << " " << t.tx
                << " " << t.ty << ", size " << size.width << " x " << size.height << ": "
                << got.origin.x << "," << got.origin.y << " " << got.size.width << "x"
                << got.size.height << " against " << want.origin.x << "," << want.origin.y << " "
                << want.size.width << "x" << want.size.height;
        }
    }
}

} // namespace
