#pragma once

#include <cairo.h>

#include "HumanFigure.h"

namespace assetgen {

// A pose of Vuzeve, the small white dog who floats a little above the floor and glows faintly.
struct DogPose {
    Facing facing = Facing::Front;
    int phase = 0;  // paddling phase of the paws (0..2 sideways, 0..1 front and back)
    bool moving = false;
    bool orb = false;  // carrying an orb in the mouth
    bool eyesClosed = false;
    bool glow = true;
    // The story cards' moods (front view only).
    enum class Mood { Plain, Happy, Sad, Surprised, Thinking, Cross, Excited, Serene };
    Mood mood = Mood::Plain;
};

// Draws the dog with the point below its middle, on the floor, at (0, 0); about 74 pixels tall
// and floating 28 pixels above the floor. Side views face right.
void drawDog(cairo_t* cr, const DogPose& pose);

}  // namespace assetgen
