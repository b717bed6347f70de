#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Geom.h"
#include "platform/SoftwareRaster.h"

namespace platform {

// One picture being drawn into a target: the box of target pixels it may touch and how they map
// back to the source. Any rows of the box can be drawn on their own, so that several threads can
// share one picture. Rows are sampled into a small buffer, then blended onto the target together.
class RasterDrawing {
  public:
    // nullptr when the picture covers no pixel of the target.
    static std::unique_ptr<RasterDrawing> make(const SoftwareRaster::Transformed& picture,
                                               SDL_Surface* target);

    // Draws the rows [from, to) of the target that lie in the box; returns the pixels visited.
    long rows(int from, int to) const;
    const SDL_Rect& box() const { return box_; }
    // Whether every pixel of the box is set without regard to what was there.
    bool coversBox() const;

  private:
    // Where each target column of the box samples the source, for unturned pictures.
    struct Column {
        int left;
        int right;
        uint32_t weight;  // of the right-hand pixel, 0 to 255
        // 256 - weight four times, then weight four times: one multiply mixes a pixel's channels.
        uint16_t weights[8];
        // How far the next column's pixels lie along the source row, 0 to 2, when both pairs of
        // pixels are side by side and the four pixels from `left` on can be read at once; else -1.
        int step;
    };

    RasterDrawing(const SoftwareRaster::Transformed& p, SDL_Surface* target, const Matrix& inv,
                  SDL_Rect box);
    static Column column(int left, int right, uint32_t weight);
    void prepareColumns();
    long shiftedRows(int from, int to) const;
    long scaledRows(int from, int to) const;
    static void sampleAcross(const uint32_t* line, const Column* c, int n, uint32_t* out);
    long turnedRows(int from, int to) const;
    bool plainBlend() const;
    void emit(uint32_t* colours, uint32_t* dst, int n) const;

    SoftwareRaster::Transformed p_;
    SDL_Surface* target_;
    Matrix inv_;
    SDL_Rect box_;
    // The last source column and row inside the source rectangle.
    int last_[2];
    bool shifted_;
    // Filled for unturned pictures only: the columns inside the picture, from firstColumn_ on.
    std::vector<Column> columns_;
    int firstColumn_ = 0;
};

}  // namespace platform
