/*
 * Holds the picture a Bitmap node shows; changing the picture or its smoothing bumps the content
 * version the renderer keys on.
 */
#include "platform/Bitmap.h"

#include <cmath>

namespace platform {

Bitmap::Bitmap(BitmapDataPtr data, PixelSnapping snapping, bool smoothing)
    : data_(std::move(data)), snapping_(snapping), smoothing_(smoothing) {}

void Bitmap::setBitmapData(BitmapDataPtr d) {
    data_ = std::move(d);
    markContentChanged();
}

void Bitmap::setSmoothing(bool s) {
    if (s == smoothing_) return;
    smoothing_ = s;
    markContentChanged();
}

Rectangle Bitmap::contentBounds() const {
    return data_ ? data_->rect() : Rectangle{};
}

bool Bitmap::hitTestContent(double lx, double ly) const {
    if (!data_ || !data_->rect().contains(lx, ly)) return false;
    if (!data_->transparent()) return true;
    uint32_t argb =
        data_->getPixel32(static_cast<int>(std::floor(lx)), static_cast<int>(std::floor(ly)));
    // The top byte is alpha: any nonzero alpha, even 1, counts as a hit.
    return (argb >> 24) != 0;
}

}  // namespace platform
