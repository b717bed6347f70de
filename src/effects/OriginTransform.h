#pragma once

#include "platform/DisplayObject.h"

// Replaces the object's transform so that its own point (originX, originY) lands on (x, y), turned
// by rotation (radians) and scaled by scale about that point.
void placeAboutOrigin(platform::DisplayObject& object, double originX, double originY, double x,
                      double y, double rotation, double scale);
