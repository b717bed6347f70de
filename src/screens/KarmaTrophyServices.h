#pragma once

#include "world/TrophyServices.h"

// The board's trophy events and karma points, counted by the trophy and karma service.
class KarmaTrophyServices : public TrophyServices {
  public:
    void fireTrophyEvent(const std::string& id) override;
    void gainKarmaPoints(int points) override;
};
