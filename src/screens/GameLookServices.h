#pragma once

#include "world/LookServices.h"

// The application's text face and the bonus look the level screen chose for the characters.
class GameLookServices : public LookServices {
  public:
    std::string komikaFont() const override;
    double komikaMultiplier() const override;
    bool charactersDressedUp() const override;
};
