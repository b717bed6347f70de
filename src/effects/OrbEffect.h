#pragma once

#include <memory>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"

// The orb a human carries, circling the character on a flat ellipse, in front of it and behind
// it. It has no clock of its own: the carrier calls tick once per world step and shows or hides
// it through its alpha.
class OrbEffect : public platform::Sprite {
  public:
    // The horizontal radius of the orb's circle.
    static constexpr int AMPLITUDE = 40;

    OrbEffect();

    // One step of the orbit. Behind the character the orb sits at index 1 of its parent (above
    // the shadow at 0, below the picture); in front of it, on top. Without a parent holding a
    // shadow and a picture the orb stays where it is in the list (logged once).
    void tick();

    bool inFront = true;
    double phase = 0;
    std::shared_ptr<platform::Bitmap> orbReflection;
    std::shared_ptr<platform::Bitmap> orb;

  private:
    bool reportedNoSibling_ = false;
};
