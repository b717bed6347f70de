#pragma once

#include "platform/DisplayObject.h"
#include "platform/DisplayObjectContainer.h"

// Depth order of the board's sprites, and placing a display object about an origin.
class DisplayObjectUtil {
  public:
    DisplayObjectUtil() = delete;

    // Removes every child, last first.
    static void clear(platform::DisplayObjectContainer& container);
    // Turns and scales the object about its centre, which lands on (x, y).
    static void setTransformBasic(platform::DisplayObject& object, double x, double y,
                                  double rotation = 0, double scale = 1);
    // Turns and scales the object about its own point (originX, originY), which lands on (x, y).
    static void setTransformWithOrigin(platform::DisplayObject& object, double originX,
                                       double originY, double x, double y, double rotation = 0,
                                       double scale = 1);
    // Lower rows first; within a row the further right, then the more opaque, in front.
    static double depthSortValue(const platform::DisplayObject& object);
    // Inserts the child (or moves it, when it is already there) before the first other child
    // with a greater depth, else on top.
    static void depthSortObject(platform::DisplayObjectContainer& container,
                                const platform::DisplayObjectPtr& child);
};
