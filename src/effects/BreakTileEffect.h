#pragma once

#include <memory>
#include <vector>

#include "framework/ParticleSystem.h"
#include "platform/BitmapData.h"

// A burst of debris where a floor tile starts to crumble: 40 pieces in the square's colours, each
// waiting a moment, then falling and fading. It ends and leaves its parent by itself.
class BreakTileEffect : public velm::ParticleSystem {
  public:
    // (x, y) is the centre of the tile's picture; the pieces are cut from sheet, or from
    // "particle.png" when none is given.
    BreakTileEffect(double x, double y, int color, const platform::BitmapDataPtr& sheet = nullptr);

    std::shared_ptr<velm::Particle> newParticle() override;

    int color;
    // By square colour; the colour of both throws brown pieces from the upper-left half of the
    // tile and blue ones from the lower-right half.
    std::vector<platform::BitmapDataPtr> particleBitmaps;
};
