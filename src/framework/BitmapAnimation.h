#pragma once

#include <string>
#include <vector>

#include "framework/Animation.h"
#include "platform/Bitmap.h"

namespace velm {

// A bitmap showing one picture out of a fixed list, chosen by frame number. Switching frames
// only points the bitmap at another of the shared pictures.
class BitmapAnimation : public platform::Bitmap, public Animation {
  public:
    explicit BitmapAnimation(std::vector<platform::BitmapDataPtr> frameList,
                             const std::string& animationName = "UNKNOWN");

    // An index outside the frames is logged and changes nothing.
    int setFrame(int index) override;
    int getFrame() const override { return frame; }
    int numberOfFrames() const override { return static_cast<int>(frames.size()); }

    const std::vector<platform::BitmapDataPtr> frames;

  private:
    int frame = 0;
};

}  // namespace velm
