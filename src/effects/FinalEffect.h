#pragma once

#include <memory>

#include "framework/ParticleSystem.h"
#include "platform/BitmapData.h"

// The last level's light: 24 beams turning slowly about the effect's centre, each growing to
// about three times its size and shrinking away again. Ends by itself after some 500 steps.
class FinalEffect : public velm::ParticleSystem {
  public:
    FinalEffect(double x, double y);

    std::shared_ptr<velm::Particle> newParticle() override;

    // "endbeam.png", a beam starting at its top-left corner.
    platform::BitmapDataPtr sprite;
};
