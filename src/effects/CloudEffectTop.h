#pragma once

#include "platform/Sprite.h"

// The black cloud cover drawn above the characters. It sits at the centre of the board area and
// draws its picture at minus that centre, so the picture lines up with the board's origin while
// the cover scales about the centre as it dissolves.
class CloudEffectTop : public platform::Sprite {
  public:
    // (centreX, centreY): the centre of the board area in the board's coordinates, where the
    // board places the cover.
    CloudEffectTop(double centreX, double centreY);

    // 0 the full cover, 1 gone: scale 1 + 0.7 d, alpha 1 - d.
    double setDissipate(double d);

    double dissipate = 0;
};
