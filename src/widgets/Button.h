#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/BitmapAnimation.h"
#include "widgets/ButtonSprite.h"

// The clickable picture of the screens: each state shows one frame of the picture, chosen by
// the current mode's frame list (entry 0 normal to entry 3 disabled). Pressing shifts the
// picture by `pressDisplace`.
class Button : public ButtonSprite {
  public:
    // Without a picture the button draws nothing but still takes presses through its tooltip.
    explicit Button(std::shared_ptr<velm::BitmapAnimation> picture);

    virtual int setMode(int newMode);
    // A mode or state outside the frame lists leaves the frame as it is.
    void update() override;

    std::array<double, 2> normalPos{0, 0};
    int mode = 0;
    std::shared_ptr<velm::BitmapAnimation> sprite;
    // Frame indexes by state, one list per mode.
    std::vector<std::vector<int>> modes{{0, 1, 2, 3}};
};
