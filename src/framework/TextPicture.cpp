#include "framework/TextPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/TextField.h"

namespace velm {

platform::BitmapDataPtr textPicture(const platform::TextField& field) {
    // An empty line still gives a 1 x 1 picture, so nothing downstream meets a 0-sized bitmap.
    const int width = std::max(1, static_cast<int>(std::ceil(field.boxWidth())));
    const int height = std::max(1, static_cast<int>(std::ceil(field.boxHeight())));
    auto picture = std::make_shared<platform::BitmapData>(width, height, true, 0x00000000);
    picture->draw(field);
    return picture;
}

}  // namespace velm
