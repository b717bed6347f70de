#pragma once

#include <array>
#include <memory>

#include "platform/Sprite.h"
#include "widgets/StarInLevel.h"

// The level screen's three-star meter: faint stars for what the current play has reached, full
// ones for what the level has earned. When the level is done the earned stars fly to the middle
// of the screen, turning and growing.
class StarsMeter : public platform::Sprite {
  public:
    static constexpr int STAR_COUNT = 3;
    // Seconds between the start of one star's end flight and the next one's.
    static constexpr double END_STAGGER_SECONDS = 0.07;

    StarsMeter();
    ~StarsMeter() override;

    // Star i shows earned below `status`, else reached below `tentativeStatus`, else nothing.
    virtual void update();
    // The earned stars line up in the middle, 150 pixels apart, and fly there one by one.
    virtual void endAnimation();
    virtual void setTentativeStatus(int count);
    // At most 3.
    virtual void setStatus(int count);
    // Back to the meter slots, flights stopped where they were; statuses stay.
    virtual void reset();
    virtual void setPlaySound(bool flag);

    bool playSound = true;
    int tentativeStatus = 0;
    int status = 0;
    std::array<std::shared_ptr<StarInLevel>, STAR_COUNT> stars;

  private:
    void stopFlights();
};
