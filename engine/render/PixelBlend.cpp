/*
 * Blends and copies rows of 32-bit pixels in plain integer arithmetic. The two blending row
 * functions first run a vector loop over whole groups of pixels, where the requested width and the
 * processor allow it. That loop returns the index of the first pixel it left, and a scalar loop
 * finishes the row from there. Both loops must round alike, or a pixel's value would depend on its
 * place in the row: the plain blend shifts each product down by 8, the tinted one divides by 255.
 */
#include "engine/render/PixelBlend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CIRRUS_BLEND_X86 1
#endif

namespace engine {

std::uint32_t blendPixelOver(std::uint32_t source, std::uint32_t destination) {
    const std::uint32_t alpha = source >> 24;
    // The two early returns are part of the result, not just a shortcut: the formula below would
    // turn an untouched 200 into 200 * 255 >> 8 = 199.
    if (alpha == 0) {
        return destination;
    }
    if (alpha == 255) {
        return source;
    }
    // With alpha 128, a colour of 200 over 100 gives 100 + 49 = 149. The alpha byte goes through
    // the same sum, so over an opaque destination it becomes 127 + 126 = 253, not 255.
    const std::uint32_t opaqueSource = source | 0xff000000u;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (opaqueSource >> shift) & 0xffu;
        const std::uint32_t d = (destination >> shift) & 0xffu;
        // The two terms add up to at most 254, so no carry reaches the next byte.
        out |= (((s * alpha) >> 8) + ((d * (255 - alpha)) >> 8)) << shift;
    }
    return out;
}

namespace {

// x / 255 rounded down, for x up to 255 * 255.
constexpr std::uint32_t divide255(std::uint32_t x) {
    // Exact without a division: 254 gives 0, 255 gives 1, and 65025 gives (65025 + 1 + 254) >> 8 =
    // 255. The largest sum, 65280, still fits 16 bits, which the vector form relies on.
    return (x + 1 + (x >> 8)) >> 8;
}

} // namespace

std::uint32_t blendPixelTinted(std::uint32_t source, std::uint32_t destination, PixelTint tint,
                               bool destinationAlpha) {
    // Example: source alpha 128 with tint.a 128 gives 16384 / 255 = 64, so keep is 191. A colour
    // of 200 tinted by 128 becomes 100, then 100 * 64 / 255 = 25; over a destination of 100 it
    // adds 74, giving 99.
    const std::uint32_t alpha = divide255((source >> 24) * tint.a);
    const std::uint32_t keep = 255 - alpha;
    // Blue first, because it is the lowest byte of the pixel.
    const std::uint32_t scale[3] = {tint.b, tint.g, tint.r};
    std::uint32_t out = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = channel * 8;
        const std::uint32_t c =
            divide255(divide255(((source >> shift) & 0xffu) * scale[channel]) * alpha);
        const std::uint32_t d = (destination >> shift) & 0xffu;
        // The first term is at most alpha and the second at most keep, so the sum stays within
        // 255. At alpha 0 the destination's colour comes through unchanged, so no early return is
        // needed here.
        out |= (c + divide255(keep * d)) << shift;
    }
    if (destinationAlpha) {
        // An opaque destination stays opaque: 64 + 191 = 255. Without this step the top byte stays
        // 0.
        out |= (alpha + divide255(keep * (destination >> 24))) << 24;
    }
    return out;
}

namespace {

#if defined(CIRRUS_BLEND_X86)

__attribute__((target("avx2"))) inline __m256i divide255Avx2(__m256i x) {
    // The same formula as divide255 in unsigned 16-bit lanes; the shifts must be logical, since
    // products above 32767 have the top bit set.
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)),
                             8);
}

// Eight tinted pixels at a time, in 16-bit lanes: every product stays within 255 * 255.
__attribute__((target("avx2"))) __m256i blendHalfTintedAvx2(__m256i s, __m256i d, __m256i tint,
                                                            __m256i alphaOnly) {
    const __m256i full = _mm256_set1_epi16(255);
    // The tinted source, its alpha included.
    const __m256i tinted = divide255Avx2(_mm256_mullo_epi16(s, tint));
    // That alpha in all four lanes of its pixel.
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tinted, 0xff), 0xff);
    // Colours times alpha; the alpha lane keeps itself (times 255, then / 255).
    const __m256i factor = _mm256_blendv_epi8(alpha, full, alphaOnly);
    const __m256i premultiplied = divide255Avx2(_mm256_mullo_epi16(tinted, factor));
    // The tinted alpha is at most 255, so the subtraction cannot wrap.
    const __m256i kept = divide255Avx2(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, alpha)));
    return _mm256_add_epi16(premultiplied, kept);
}

__attribute__((target("avx2"))) int blendRowTintedAvx2(std::uint32_t* destination,
                                                       const std::uint32_t* source, int count,
                                                       PixelTint tint, bool destinationAlpha) {
    const __m256i zero = _mm256_setzero_si256();
    // Per 16-bit lane, in a pixel's byte order: blue, green, red, alpha.
    const __m256i scale = _mm256_set1_epi64x(static_cast<long long>(
        static_cast<std::uint64_t>(tint.b) | static_cast<std::uint64_t>(tint.g) << 16 |
        static_cast<std::uint64_t>(tint.r) << 32 | static_cast<std::uint64_t>(tint.a) << 48));
    const __m256i alphaOnly = _mm256_set1_epi64x(static_cast<long long>(0xffff000000000000ull));
    // Either every bit passes, or the alpha byte of each pixel is cleared.
    const __m256i keep = _mm256_set1_epi32(destinationAlpha ? -1 : 0x00ffffff);
    int i = 0;
    // Only whole groups are taken: a count of 20 returns 16 and leaves 4 pixels to the caller, and
    // a count below 8 returns 0.
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(destination + i));
        // Unpacking works within each 128-bit half, so low holds pixels 0, 1, 4, 5 and high holds
        // 2, 3, 6, 7. The pack below works by halves too, which puts them back in order.
        const __m256i low = blendHalfTintedAvx2(_mm256_unpacklo_epi8(s, zero),
                                                _mm256_unpacklo_epi8(d, zero), scale, alphaOnly);
        const __m256i high = blendHalfTintedAvx2(_mm256_unpackhi_epi8(s, zero),
                                                 _mm256_unpackhi_epi8(d, zero), scale, alphaOnly);
        const __m256i out = _mm256_and_si256(_mm256_packus_epi16(low, high), keep);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i), out);
    }
    return i;
}

// Eight pixels at a time. Groups wholly transparent or wholly opaque (most of a picture's
// edges and insides) skip the arithmetic.
__attribute__((target("avx2"))) int blendRowOverAvx2(std::uint32_t* destination,
                                                     const std::uint32_t* source, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaByte = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i full = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i none = _mm256_cmpeq_epi32(alpha, zero);
        const __m256i all = _mm256_cmpeq_epi32(alpha, opaque);
        // A mask of -1 means all 32 bytes matched, so all eight pixels are transparent and the
        // destination needs neither a read nor a write.
        if (_mm256_movemask_epi8(none) == -1) {
            continue;
        }
        if (_mm256_movemask_epi8(all) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(destination + i));
        // Each pixel's alpha in all four of its 16-bit lanes (unpacking stays in 128-bit
        // halves, as the pixels' bytes do below).
        const __m256i a = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
        // An alpha of 0x80 is now 0x00800080; doubling each such value fills the four lanes of its
        // pixel.
        const __m256i aLow = _mm256_unpacklo_epi32(a, a);
        const __m256i aHigh = _mm256_unpackhi_epi32(a, a);
        // Counts the source's alpha byte as 255, as blendPixelOver does; the real alpha was taken
        // out beforehand.
        const __m256i opaqueSource = _mm256_or_si256(s, alphaByte);
        const __m256i sLow = _mm256_unpacklo_epi8(opaqueSource, zero);
        const __m256i sHigh = _mm256_unpackhi_epi8(opaqueSource, zero);
        const __m256i dLow = _mm256_unpacklo_epi8(d, zero);
        const __m256i dHigh = _mm256_unpackhi_epi8(d, zero);
        // Products reach 255 * 255, which fits an unsigned lane, so the low half of the
        // multiplication is the whole product.
        const __m256i low = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(sLow, aLow), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(dLow, _mm256_sub_epi16(full, aLow)), 8));
        const __m256i high = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(sHigh, aHigh), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(dHigh, _mm256_sub_epi16(full, aHigh)), 8));
        __m256i out = _mm256_packus_epi16(low, high);
        // In a mixed group the arithmetic also ran on transparent and opaque pixels and may have
        // lost 1 per byte; these two selections put back the exact destination or source.
        out = _mm256_blendv_epi8(out, d, none);
        out = _mm256_blendv_epi8(out, s, all);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i), out);
    }
    return i;
}

// Four pixels at a time, on any x86-64.
int blendRowOverSse2(std::uint32_t* destination, const std::uint32_t* source, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    // Uniform groups get no shortcut here; the selections at the end of the loop give them the
    // same result.
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        // Pixels wholly transparent keep the destination; wholly opaque ones take the source.
        const __m128i none = _mm_cmpeq_epi32(alpha, zero);
        const __m128i all = _mm_cmpeq_epi32(alpha, opaque);
        const __m128i a = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i aLow = _mm_unpacklo_epi32(a, a);
        const __m128i aHigh = _mm_unpackhi_epi32(a, a);
        const __m128i opaqueSource = _mm_or_si128(s, alphaByte);
        const __m128i sLow = _mm_unpacklo_epi8(opaqueSource, zero);
        const __m128i sHigh = _mm_unpackhi_epi8(opaqueSource, zero);
        const __m128i dLow = _mm_unpacklo_epi8(d, zero);
        const __m128i dHigh = _mm_unpackhi_epi8(d, zero);
        const __m128i low =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sLow, aLow), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(dLow, _mm_sub_epi16(full, aLow)), 8));
        const __m128i high =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sHigh, aHigh), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(dHigh, _mm_sub_epi16(full, aHigh)), 8));
        __m128i out = _mm_packus_epi16(low, high);
        // SSE2 has no byte blend instruction, so each selection is built from and, andnot and or.
        // No pixel is in both masks, so their order does not matter.
        out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
        out = _mm_or_si128(_mm_and_si128(all, s), _mm_andnot_si128(all, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), out);
    }
    return i;
}

// Asked of the processor once: every x86-64 has SSE2, AVX2 only the newer ones.
bool processorHasAvx2() {
    // A function-local static is initialised once, even when several threads arrive together, so
    // later calls only read the answer.
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

#endif

} // namespace

void blendRowOver(std::uint32_t* destination, const std::uint32_t* source, int count,
                  BlendWidth width) {
    int i = 0;
#if defined(CIRRUS_BLEND_X86)
    // Widest falls back to the four-pixel loop when AVX2 is missing. Four uses that loop even
    // where AVX2 exists, and One leaves the whole row to the scalar loop.
    if (width == BlendWidth::Widest && processorHasAvx2()) {
        i = blendRowOverAvx2(destination, source, count);
    } else if (width != BlendWidth::One) {
        i = blendRowOverSse2(destination, source, count);
    }
#else
    (void)width;
#endif
    // Continues at the first pixel the vector loop left, or at 0 when none ran.
    for (; i < count; ++i) {
        destination[i] = blendPixelOver(source[i], destination[i]);
    }
}

void blendRowTinted(std::uint32_t* destination, const std::uint32_t* source, int count,
                    PixelTint tint, bool destinationAlpha, BlendWidth width) {
    int i = 0;
#if defined(CIRRUS_BLEND_X86)
    // There is no four-pixel tinted loop, so Four runs one pixel at a time here, just like One.
    if (width == BlendWidth::Widest && processorHasAvx2()) {
        i = blendRowTintedAvx2(destination, source, count, tint, destinationAlpha);
    }
#else
    (void)width;
#endif
    for (; i < count; ++i) {
        destination[i] = blendPixelTinted(source[i], destination[i], tint, destinationAlpha);
    }
}

void copyRowMasked(std::uint32_t* destination, const std::uint32_t* source, int count,
                   std::uint32_t keep) {
    // The __restrict pointers promise the compiler that the rows do not overlap, which lets it use
    // vector copies; callers must keep that promise.
    std::uint32_t* __restrict to = destination;
    const std::uint32_t* __restrict from = source;
    for (int i = 0; i < count; ++i) {
        // A keep of 0x00ffffff turns 0x80102030 into 0x00102030; all bits set makes it a plain
        // copy.
        to[i] = from[i] & keep;
    }
}

} // namespace engine
