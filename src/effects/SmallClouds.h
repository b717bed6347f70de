#pragma once

#include <memory>

#include "framework/ParticleSystem.h"
#include "platform/BitmapData.h"

// Half a ring of small drifting clouds along the border of the board, around the effect's origin
// (the centre of the board). The clouds never die: the ring lives as long as its cover.
class SmallClouds : public velm::ParticleSystem {
  public:
    // The board area the ring runs round.
    static constexpr int areaw = 900;
    static constexpr int areah = 679;

    // topOnly: the upper half of the ring (left middle over the top to the right middle), else
    // the lower half.
    SmallClouds(double x, double y, bool topOnly = false);

    std::shared_ptr<velm::Particle> newParticle() override;
    // The ring fades with its cover, which carries the dissolving; only the value is kept.
    double setDissipate(double d);

    double dissipate = 0;
    bool topOnly;
    // One small cloud: the black-cloud cell of the tile sheet. Without it the ring logs once and
    // shows nothing.
    platform::BitmapDataPtr sprite;
    // Squares of border covered by one half ring.
    double circumference = 17;

  private:
    bool reportedNoPicture_ = false;
};
