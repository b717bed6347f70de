#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RasterDrawing.h"
#include "platform/SoftwareRaster.h"

namespace platform {

// Drawing into one ARGB8888 target, queued and then done together: the target is cut into bands
// of rows that several threads share, each drawing everything queued over its band in order. A
// frame of many small sprites is thus spread over the threads as well as one large picture.
class RasterBatch {
  public:
    explicit RasterBatch(SDL_Surface* target) : target_(target) {}

    // A picture (see SoftwareRaster::drawTransformed).
    void draw(const SoftwareRaster::Transformed& picture);
    // A rectangle of one colour and alpha blended over the target.
    void blendFill(const SDL_Rect& rect, SDL_Color color);
    // A rectangle set to one colour and alpha.
    void fill(const SDL_Rect& rect, SDL_Color color);

    bool empty() const { return jobs_.empty(); }
    // Draws everything queued, in order, and empties the batch; returns the picture pixels
    // visited.
    long run();

  private:
    struct Job {
        std::unique_ptr<RasterDrawing> picture;
        // Fills only: the rectangle, clipped to the target, and its colour (premultiplied when
        // blended).
        SDL_Rect rect{};
        uint32_t colour = 0;
        bool blend = false;
    };
    void addFill(const SDL_Rect& rect, uint32_t colour, bool blend);
    // Queues a job; what it hides entirely is dropped.
    void add(Job job, bool coversBox);
    // Draws the rows [from, to) of every job.
    long drawRows(int from, int to) const;

    SDL_Surface* target_;
    std::vector<Job> jobs_;
};

}  // namespace platform
