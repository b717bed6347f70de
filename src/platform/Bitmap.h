#pragma once

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"

namespace platform {

enum class PixelSnapping { NEVER, AUTO, ALWAYS };

// Shows a picture (shared, so many bitmaps can show one sheet) with its top-left at the origin.
class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(BitmapDataPtr data = nullptr, PixelSnapping snapping = PixelSnapping::AUTO,
                    bool smoothing = false);

    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr d);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);
    PixelSnapping pixelSnapping() const { return snapping_; }
    void setPixelSnapping(PixelSnapping p) { snapping_ = p; }

    Rectangle contentBounds() const override;
    // Inside the picture and not fully transparent there.
    bool hitTestContent(double lx, double ly) const override;

  private:
    BitmapDataPtr data_;
    PixelSnapping snapping_;
    bool smoothing_;
};

}  // namespace platform
