/*
 * Wraps RasterBatch for one-off drawing: each call builds a batch on the target, queues one
 * operation and runs it at once.
 */
#include "platform/SoftwareRaster.h"

#include "platform/RasterBatch.h"

namespace platform::SoftwareRaster {

bool supports(const SDL_Surface* target, SDL_BlendMode blend) {
    // A null target, any other pixel format, or any other blend mode gives false.
    return target && target->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD ||
            blend == SDL_BLENDMODE_NONE);
}

long drawTransformed(const Transformed& p, SDL_Surface* target) {
    RasterBatch batch(target);
    batch.draw(p);
    return batch.run();
}

void blendFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color color) {
    RasterBatch batch(target);
    batch.blendFill(rect, color);
    batch.run();
}

}  // namespace platform::SoftwareRaster
