#pragma once

#include <string>
#include <unordered_map>

#include "platform/Bitmap.h"

namespace velm {

// One particle of a particle system: a bitmap that moves one step at a time.
class Particle : public platform::Bitmap {
  public:
    // A size x size opaque square of the colour (0xRRGGBB; -1 is white), shared with every
    // particle of the same size and colour.
    Particle(int color, int size);
    // A particle showing a picture of its own.
    Particle(int color, platform::BitmapDataPtr picture);

    // One step; false once the particle has died. The base particle lives for ever.
    virtual bool update() { return true; }
    void initBitmap(int size);

    int color;
};

// The square pictures of the basic particles, made once per size and colour for the whole run.
class ParticleCache {
  public:
    static const platform::BitmapDataPtr& getBasicParticle(int size, int color);

  private:
    static std::unordered_map<std::string, platform::BitmapDataPtr>& particles();
};

}  // namespace velm
