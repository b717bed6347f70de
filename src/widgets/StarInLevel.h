#pragma once

#include <vector>

#include "framework/BitmapAnimation.h"

// One star of the level's three-star meter: frame 0 lit, frame 1 unlit. It blends between
// three placements (x, y, angle, scale): its slot in the meter, the got-star placement it flies
// in from when reached, and the end placement it flies to when the level is done.
class StarInLevel : public velm::BitmapAnimation {
  public:
    static constexpr double FRAME_CENTRE = 75;
    // At its meter slot a star shows at 1 / SIZE_DIVISOR of its frame.
    static constexpr double SIZE_DIVISOR = 2.3;
    static constexpr double GOT_STAR_SECONDS = 0.4;
    static constexpr double END_SECONDS = 1.0;

    explicit StarInLevel(std::vector<platform::BitmapDataPtr> frameList);
    ~StarInLevel() override;

    virtual void setEndRatio(double ratio);
    double getEndRatio() const { return endRatio; }
    virtual void setGotStarRatio(double ratio);
    double getGotStarRatio() const { return gotStarRatio; }
    virtual void update();
    // 0 none (invisible), 1 reached (faint), 2 earned. Reaching a star from none plays its
    // sound and flies it in from the last broken tile.
    virtual int setStarStatus(int status);
    // Flies to the end placement.
    virtual void endAnimation();
    virtual void setEndDisplay(double x, double y, double angle, double scale);
    virtual void setGotStarDisplay(double x, double y, double angle, double scale);
    virtual void setMeterDisplay(double x, double y, double angle, double scale);

    bool playSound = true;
    int starStatus = 0;
    double endRatio = 0;
    double gotStarRatio = 0;
    double es = 1, ea = 0, ey = 0, ex = 0;
    double ms = 1, ma = 0, my = 0, mx = 0;
    double gs = 1, ga = 0, gy = 0, gx = 0;
};
