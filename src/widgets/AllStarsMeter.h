#pragma once

#include <array>
#include <memory>

#include "framework/BitmapAnimation.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

// The achievements screen's star total: a winding column of twelve star icons, one lit for
// every 25 stars, under the line "Stars: " and the balance.
class AllStarsMeter : public platform::Sprite {
  public:
    static constexpr int MAX_STARS = 300;
    static constexpr int DISPLAY_STARS = 12;
    // The highest the text may stand.
    static constexpr double TEXT_TOP = 150;

    explicit AllStarsMeter(int balance);

    virtual void update();
    virtual void setBalance(int balance);
    virtual void reset();

    // Where icon i (0 at the bottom) stands: x, y, angle (radians) and scale.
    struct Placement {
        double x, y, angle, scale;
    };
    static Placement iconPlacement(int i);

    std::shared_ptr<platform::TextField> tfStars;
    int starBalance = 0;
    std::array<std::shared_ptr<velm::BitmapAnimation>, DISPLAY_STARS> stars;
};
