#pragma once

#include <memory>
#include <vector>

#include "framework/ParticleDefault.h"
#include "platform/BitmapData.h"

// The small particle pictures the effects cut from their sheets, cut once per sheet picture and
// shared by every effect, so that starting an effect copies no pixels.
class EffectPictures {
  public:
    EffectPictures() = delete;

    // The two light motes of "ascendparticle.png" (10 x 10 cells, gutter 1): cell (1, 0), then
    // cell (0, 0).
    static const std::vector<platform::BitmapDataPtr>& lightMotes();
    // Debris pieces by square colour from a sheet of 20 x 20 cells with gutter 1 ("particle.png"
    // when none is given): brown cell (1, 0), blue (0, 0), none for both colours, gray (2, 0).
    static std::vector<platform::BitmapDataPtr> debris(const platform::BitmapDataPtr& sheet);

    // The small cloud of the board's tile sheet ("tiles.png", 90 x 97 cells, gutter 1, cell
    // (3, 2)), as the black cloud's rings and Vuzeve's clouds show it.
    static const platform::BitmapDataPtr& smallCloud();

    // A still light mote living 300 steps, the first mote picture for a draw below 0.5, else the
    // second.
    static std::shared_ptr<velm::ParticleDefault> newLightMote(double draw);
};
