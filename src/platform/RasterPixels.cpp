/*
 * Row operations on premultiplied ARGB pixels, each with vector paths and a scalar loop for the
 * remainder. overRow composites source over target: eight pixels at a time with AVX2 when the
 * processor has it, then four with SSE2, then one by one with over(). Each stage resumes at the
 * index the previous one reached. scaleRow scales every channel by one factor, and mixRows weighs
 * two rows by a vertical fraction; their scalar tails use scale255 and lerp.
 */
#include "platform/RasterPixels.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::raster {

namespace {

#if defined(__GNUC__) && defined(__x86_64__)
bool hasWideVectors() {
    // The processor is queried once, and the static keeps the answer for every later call.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// overRow's sums eight pixels at a time, on processors with 256-bit integer vectors. Returns the
// pixels done.
[[gnu::target("avx2")]] int overRowWide(const uint32_t* src, uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i round = _mm256_set1_epi16(128);
    const __m256i opaque = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // A group of all-zero pixels is fully transparent and leaves the target unchanged.
        if (_mm256_testz_si256(s, s)) continue;
        // When every alpha is 255 the source replaces the target outright; -1 means all 32 mask
        // bits are set.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i a = _mm256_srli_epi32(s, 24);
        // 255 minus alpha, placed in both 16-bit halves of each pixel's 32 bits. Duplicating a
        // pixel's 32 bits then covers all four of its channel lanes.
        const __m256i keep = _mm256_sub_epi16(full, _mm256_or_si256(a, _mm256_slli_epi32(a, 16)));
        // Unpacking and packing both work within each 128-bit half, so the halves stay paired.
        __m256i low =
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(keep, keep));
        __m256i high =
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(keep, keep));
        low = _mm256_add_epi16(low, round);
        high = _mm256_add_epi16(high, round);
        // The same rounded division by 255 as mul255 in PixelOps, applied to target channel times
        // (255 - alpha).
        low = _mm256_srli_epi16(_mm256_add_epi16(low, _mm256_srli_epi16(low, 8)), 8);
        high = _mm256_srli_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(high, 8)), 8);
        a = _mm256_packus_epi16(low, high);
        // Adding the source byte by byte completes s + d(255 - a) / 255. This relies on
        // premultiplied input: no channel exceeds its alpha, so no byte sum passes 255.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_add_epi8(a, s));
    }
    return i;
}
#endif

}  // namespace

void overRow(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    // Returns how many pixels it did in groups of eight; the SSE2 loop carries on from there.
    if (hasWideVectors()) i = overRowWide(src, dst, n);
#endif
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
    // With k at most 255, c * k + 128 fits a 16-bit lane. A c of 200 scaled by 128 gives 25728,
    // then 100.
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
        // Alpha is scaled along with the colour, so premultiplied pixels stay premultiplied.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colours + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < n; ++i)
        colours[i] = scale255(colours[i], k);
}

void mixRows(const uint32_t* top, const uint32_t* bottom, uint32_t fy, int n, uint32_t* out) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // fy weighs the bottom row and 256 - fy the top, and the sum is truncated. Top 100, bottom 200
    // and fy 64 give (19200 + 12800) >> 8 = 125.
    const __m128i down = _mm_set1_epi16(int16_t(fy));
    const __m128i up = _mm_set1_epi16(int16_t(256 - fy));
    const auto mix = [&](__m128i t, __m128i b) {
        // The two products together stay within 256 x 255 = 65280, so the 16-bit sum cannot wrap.
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, up), _mm_mullo_epi16(b, down)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
        const __m128i low = mix(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < n; ++i)
        out[i] = lerp(top[i], bottom[i], fy);
}

}  // namespace platform::raster
