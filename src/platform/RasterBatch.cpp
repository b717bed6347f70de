/*
 * Queues pictures and rectangle fills for one target, then draws them in a single pass. add drops
 * queued jobs that a later full-target covering job would hide. run measures the rows the queue
 * spans and either draws them on the calling thread or cuts them into bands for ParallelRows.
 * drawRows draws every job in queue order, clipped to one band, so bands write disjoint rows of
 * the target while the jobs are only read.
 */
#include "platform/RasterBatch.h"

#include <algorithm>
#include <atomic>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/ParallelRows.h"
#include "platform/RasterPixels.h"

namespace platform {

using namespace raster;

namespace {

// Batches of at least this many pixels are shared out between threads.
constexpr long PARALLEL_PIXELS = 64000;
// Smallest band height: when the span has fewer rows than two bands, the batch is drawn on one
// thread.
constexpr int ROWS_PER_BAND = 8;
// Bands for each thread: sprites crowd some rows, so more, smaller bands even the work out.
constexpr int BANDS_PER_THREAD = 4;

void setRow(uint32_t* dst, int n, uint32_t argb) {
    int x = 0;
#ifdef __SSE2__
    // Each store writes four copies of the pixel, and std::fill then writes the zero to three left
    // over.
    const __m128i four = _mm_set1_epi32(int(argb));
    for (; x + 4 <= n; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), four);
#endif
    std::fill(dst + x, dst + n, argb);
}

uint32_t argbOf(SDL_Color color) {
    return uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
}

}  // namespace

void RasterBatch::draw(const SoftwareRaster::Transformed& picture) {
    if (auto drawing = RasterDrawing::make(picture, target_)) {
        const bool covers = drawing->coversBox();
        add({std::move(drawing), {}, 0, false}, covers);
    }
}

void RasterBatch::blendFill(const SDL_Rect& rect, SDL_Color color) {
    const uint32_t straight = argbOf(color);
    // Stored premultiplied, as overRow expects: the colour bytes are scaled by alpha while the
    // alpha byte is kept. So red at alpha 128 is queued with red near 128.
    addFill(rect, (straight & 0xff000000u) | (scale255(straight, color.a) & 0x00ffffffu), true);
}

void RasterBatch::fill(const SDL_Rect& rect, SDL_Color color) {
    addFill(rect, argbOf(color), false);
}

void RasterBatch::addFill(const SDL_Rect& rect, uint32_t colour, bool blend) {
    const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.w, target_->w);
    const int bottom = std::min(rect.y + rect.h, target_->h);
    if (left >= right || top >= bottom) return;
    // An unblended fill sets every pixel of its rectangle, so it counts as covering. A fill
    // clipped to nothing is never queued.
    add({nullptr, {left, top, right - left, bottom - top}, colour, blend}, !blend);
}

void RasterBatch::add(Job job, bool coversBox) {
    // A background over the whole target: the frame's clear and anything under it go unseen.
    const SDL_Rect& r = job.picture ? job.picture->box() : job.rect;
    // Only a covering job whose box is exactly the whole target clears the queue, since nothing
    // beneath it would stay visible.
    if (coversBox && r.x == 0 && r.y == 0 && r.w == target_->w && r.h == target_->h) jobs_.clear();
    jobs_.push_back(std::move(job));
}

long RasterBatch::drawRows(int from, int to) const {
    long visited = 0;
    uint32_t colours[CHUNK];
    // The colour the buffer holds for blended fills, once filled.
    const uint32_t* filled = nullptr;
    for (const Job& job : jobs_) {
        if (job.picture) {
            // Fills add nothing to the count; only picture pixels are reported.
            visited += job.picture->rows(from, to);
            continue;
        }
        const SDL_Rect& r = job.rect;
        const int top = std::max(from, r.y), bottom = std::min(to, r.y + r.h);
        // The overRow colour buffer is refilled only when a blended fill touches this band with a
        // colour the buffer lacks. Runs of same-coloured fills therefore share it.
        if (job.blend && top < bottom && (!filled || *filled != job.colour)) {
            std::fill(colours, colours + CHUNK, job.colour);
            filled = &job.colour;
        }
        for (int y = top; y < bottom; ++y) {
            uint32_t* dst = row(target_, y);
            if (!job.blend) {
                setRow(dst + r.x, r.w, job.colour);
                continue;
            }
            for (int x = r.x; x < r.x + r.w; x += CHUNK)
                overRow(colours, dst + x, std::min(CHUNK, r.x + r.w - x));
        }
    }
    return visited;
}

long RasterBatch::run() {
    if (jobs_.empty()) return 0;
    long area = 0;
    int top = target_->h, bottom = 0;
    for (const Job& job : jobs_) {
        const SDL_Rect& r = job.picture ? job.picture->box() : job.rect;
        // Overlapping boxes are counted twice. The area only decides whether threading is worth
        // it.
        area += long(r.w) * r.h;
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.y + r.h);
    }
    ParallelRows& workers = ParallelRows::instance();
    // Bands hold at least ROWS_PER_BAND rows, capped at BANDS_PER_THREAD per thread. With 600 rows
    // and 8 threads this gives min(75, 32) = 32 bands.
    const int bands =
        std::min((bottom - top) / ROWS_PER_BAND, workers.threads() * BANDS_PER_THREAD);
    long visited = 0;
    if (area < PARALLEL_PIXELS || bands < 2) {
        visited = drawRows(top, bottom);
    } else {
        // Bands may run at the same time, so their counts are added atomically.
        std::atomic<long> sum{0};
        workers.run(bands, [&](int band) {
            // Multiplying before dividing makes neighbouring bands meet exactly and the last band
            // end at bottom, so no row is skipped or drawn twice.
            sum += drawRows(top + (bottom - top) * band / bands,
                            top + (bottom - top) * (band + 1) / bands);
        });
        visited = sum;
    }
    // The queue, and the pictures it owns, are released only after drawing.
    jobs_.clear();
    return visited;
}

}  // namespace platform
