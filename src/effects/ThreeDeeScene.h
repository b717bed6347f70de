#pragma once

#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"

// Flat pictures and texts standing as layers at different depths in front of one camera, drawn
// in perspective: the farther a layer, the smaller it is drawn and the less it moves when the
// camera moves sideways.
//
// How to use it:
//   auto scene = std::make_shared<ThreeDeeScene>(640, 400, 0);   // camera x, y, depth
//   screen.addChild(scene);
//   scene->addBitmapLayer(back, 640, 400, 10000, 10000, 540);   // farthest first
//   scene->addBitmapLayer(front, 640, 400, 7500, 7500, 540);
//   ...then, from a tween or a step: scene->cz = depth; scene->update();
// Layers are drawn in the order they were added, never sorted by depth. A layer at a depth of d
// added with the reference pair (d, W) is drawn W pixels wide while the camera stands at depth 0.
// The scene keeps no clock: nothing moves until its user writes cx, cy, cz (or ca) and calls
// update. Layers the camera has passed (depth <= cz) are made fully transparent by update.
// Fading the scene's own alpha fades the composed picture, not each layer on its own.
class ThreeDeeScene : public platform::Sprite {
  public:
    // Distance from the eye to the picture plane: a layer this far in front of the camera is
    // drawn at its world size.
    static constexpr double VIEW_DISTANCE = 1000.0;
    // The canvas point the camera looks at.
    static constexpr double CENTRE_X = 640;
    static constexpr double CENTRE_Y = 400;

    struct Layer {
        Layer(platform::DisplayObjectPtr object, double depth) : z(depth), obj(std::move(object)) {}

        double z;
        platform::DisplayObjectPtr obj;
    };

    // The world width a layer at distance z from the camera must have to look w pixels wide.
    static double getRequiredLayerWidth(double w, double z);

    ThreeDeeScene(double cameraX, double cameraY, double cameraZ);

    // Applies the camera to every layer.
    void update();
    // obj (w x h pixels of its own) centred on the world point (x, y) at depth z, sized so that
    // seen from a distance d it looks W pixels wide. It shows untransformed until update.
    void addLayer(const platform::DisplayObjectPtr& obj, double w, double h, double x, double y,
                  double z, double d, double W);
    // As addLayer, with the bitmap's own picture size.
    void addBitmapLayer(const std::shared_ptr<platform::Bitmap>& bitmap, double x, double y,
                        double z, double d, double W);

    // Camera angle (radians): the whole view turns about the camera point.
    double ca = 0;
    // Camera depth: layers deeper than cz are in front of the camera.
    double cz;
    // The world point drawn at the canvas centre.
    double cy;
    double cx;
    std::vector<Layer> layers;
};
