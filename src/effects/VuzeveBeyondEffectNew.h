#pragma once

#include <memory>
#include <vector>

#include "framework/ParticleSystem.h"
#include "framework/Random.h"
#include "platform/BitmapData.h"

// Small clouds drifting round Vuzeve while he speaks his closing lines: 12 in a small ring or 28
// in a big one, anchored in an ellipse 210 x 98 pixels about the effect's position. Every draw
// comes from a generator seeded with 4, so the clouds form the same picture each time. The
// clouds never die; the effect drifts for as long as it is on the stage.
class VuzeveBeyondEffectNew : public velm::ParticleSystem {
  public:
    static constexpr int SEED = 4;

    VuzeveBeyondEffectNew(double x, double y, bool big);

    std::shared_ptr<velm::Particle> newParticle() override;

    velm::Random rnd;
    // One picture: the small cloud of the tile sheet.
    std::vector<platform::BitmapDataPtr> particleBitmaps;

  private:
    bool reportedNoPicture_ = false;
};
