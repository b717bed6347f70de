/*
 * Shows one of a list of pictures at a time, starting on the first one when the list is not empty.
 */
#include "framework/BitmapAnimation.h"

#include "framework/Velm.h"

namespace velm {

BitmapAnimation::BitmapAnimation(std::vector<platform::BitmapDataPtr> frameList,
                                 const std::string& animationName)
    : platform::Bitmap(nullptr, platform::PixelSnapping::NEVER), frames(std::move(frameList)) {
    setName(animationName);
    if (!frames.empty()) setBitmapData(frames.front());
    setSmoothing(true);
}

int BitmapAnimation::setFrame(int index) {
    // An out-of-range index leaves the frame unchanged and returns the current one; with no
    // frames, every index is out of range.
    if (index < 0 || index >= numberOfFrames()) {
        Velm::log("Illegal frame set for animation " + name() + ": " + std::to_string(index));
        return getFrame();
    }
    frame = index;
    setBitmapData(frames[static_cast<std::size_t>(index)]);
    return getFrame();
}

}  // namespace velm
