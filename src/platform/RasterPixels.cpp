#include "platform/RasterPixels.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform::raster {

void overRow(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i round = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Most of a sprite's box is empty or solid: those leave the target or replace it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), opaque)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // 255 - alpha of each source pixel, in each 16-bit half of its 32 bits.
        __m128i a = _mm_srli_epi32(s, 24);
        const __m128i keep = _mm_sub_epi16(full, _mm_or_si128(a, _mm_slli_epi32(a, 16)));
        __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keep, keep));
        __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keep, keep));
        low = _mm_add_epi16(low, round);
        high = _mm_add_epi16(high, round);
        low = _mm_srli_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), 8);
        a = _mm_packus_epi16(low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(a, s));
    }
#endif
    for (; i < n; ++i)
        dst[i] = over(src[i], dst[i]);
}

void scaleRow(uint32_t* colours, int n, uint32_t k) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(int16_t(k));
    const __m128i round = _mm_set1_epi16(128);
    // c * k + 128, plus its own high byte, shifted down: c * k / 255 rounded, in 16-bit lanes.
    const auto scale = [&](__m128i c) {
        c = _mm_add_epi16(_mm_mullo_epi16(c, factor), round);
        return _mm_srli_epi16(_mm_add_epi16(c, _mm_srli_epi16(c, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        const __m128i low = scale(_mm_unpacklo_epi8(c, zero));
        const __m128i high = scale(_mm_unpackhi_epi8(c, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colours + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < n; ++i)
        colours[i] = scale255(colours[i], k);
}

}  // namespace platform::raster
