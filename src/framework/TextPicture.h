#pragma once

#include "platform/BitmapData.h"

namespace platform {
class TextField;
}

namespace velm {

// The text field's box (width and height rounded up) drawn once into a transparent picture, so
// that scaling or fading it moves one smoothed bitmap instead of re-laying out the text.
platform::BitmapDataPtr textPicture(const platform::TextField& field);

}  // namespace velm
