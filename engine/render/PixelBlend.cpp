#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

std::uint32_t blendPixelOver(std::uint32_t source, std::uint32_t destination) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0) {
        return destination;
    }
    if (alpha == 255) {
        return source;
    }
    const std::uint32_t opaqueSource = source | 0xff000000u;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (opaqueSource >> shift) & 0xffu;
        const std::uint32_t d = (destination >> shift) & 0xffu;
        out |= (((s * alpha) >> 8) + ((d * (255 - alpha)) >> 8)) << shift;
    }
    return out;
}

void blendRowOver(std::uint32_t* destination, const std::uint32_t* source, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i full = _mm_set1_epi16(255);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        // Pixels wholly transparent keep the destination; wholly opaque ones take the source.
        const __m128i none = _mm_cmpeq_epi32(alpha, zero);
        const __m128i all = _mm_cmpeq_epi32(alpha, _mm_srli_epi32(alphaByte, 24));
        // Each pixel's alpha in all four of its 16-bit lanes.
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
        out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
        out = _mm_or_si128(_mm_and_si128(all, s), _mm_andnot_si128(all, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), out);
    }
#endif
    for (; i < count; ++i) {
        destination[i] = blendPixelOver(source[i], destination[i]);
    }
}

} // namespace engine
