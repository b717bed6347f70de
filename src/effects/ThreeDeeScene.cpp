/*
 * Keeps the layers in insertion order, each inside its own holder sprite. addLayer sets the
 * layer's own offset and scale once. update then rewrites only the holder's transform from the
 * camera, as a scale of 1000 / (layer depth - camera depth) about the camera point. Layers at or
 * behind the camera get alpha 0 and keep their last holder transform. Layers without an object are
 * logged and skipped. Layers without a positive width are logged and kept at scale 1.
 */
#include "effects/ThreeDeeScene.h"

#include <string>

#include "effects/OriginTransform.h"
#include "framework/Velm.h"

double ThreeDeeScene::getRequiredLayerWidth(double w, double z) {
    // For example, a layer 10000 deep meant to look 540 wide needs a world width of 5400.
    return w * z / VIEW_DISTANCE;
}

ThreeDeeScene::ThreeDeeScene(double cameraX, double cameraY, double cameraZ)
    : cz(cameraZ), cy(cameraY), cx(cameraX) {
    // The layers are composed into one picture before the scene's own alpha applies.
    setBlendMode(platform::BlendMode::LAYER);
}

void ThreeDeeScene::addLayer(const platform::DisplayObjectPtr& obj, double w, double h, double x,
                             double y, double z, double d, double W) {
    if (!obj) {
        velm::Velm::log("ThreeDeeScene: no layer to add at depth " + std::to_string(z));
        return;
    }
    layers.emplace_back(obj, z);
    // For example, a 1280-wide picture with d = 10000 and W = 540 gets s ≈ 4.22. At camera depth 0
    // the view scale is 0.1, so it is drawn 1280 × 4.22 × 0.1 = 540 wide.
    double s = d * W / VIEW_DISTANCE / w;
    if (!(w > 0)) {
        // A layer without a size (its picture is missing) keeps its own scale.
        velm::Velm::log("ThreeDeeScene: layer without a width at depth " + std::to_string(z));
        s = 1;
    }
    // Subtracting half the scaled size centres the object on the world point (x, y).
    obj->setX(x - w * s / 2);
    obj->setY(y - h * s / 2);
    obj->setScaleX(s);
    obj->setScaleY(s);
    // The holder carries the camera transform, so the object's own offset and scale are never
    // overwritten.
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(obj);
    addChild(holder);
    // Gives the holder a plain identity transform until the first update.
    placeAboutOrigin(*holder, CENTRE_X, CENTRE_Y, CENTRE_X, CENTRE_Y, 0, 1);
}

void ThreeDeeScene::addBitmapLayer(const std::shared_ptr<platform::Bitmap>& bitmap, double x,
                                   double y, double z, double d, double W) {
    const platform::BitmapDataPtr& picture = bitmap ? bitmap->bitmapData() : nullptr;
    const double w = picture ? picture->width() : 0;
    const double h = picture ? picture->height() : 0;
    addLayer(bitmap, w, h, x, y, z, d, W);
}

void ThreeDeeScene::update() {
    for (const Layer& layer : layers) {
        const bool inFront = cz < layer.z;
        layer.obj->setAlpha(inFront ? 1 : 0);
        platform::DisplayObjectContainer* holder = layer.obj->parent();
        // A passed layer's holder keeps the transform it had.
        if (!inFront || !holder) continue;
        // A layer 1000 ahead of the camera gets k = 1 (world size), and one 2000 ahead gets 0.5.
        const double k = VIEW_DISTANCE / (layer.z - cz);
        // The world point (cx, cy) lands on the canvas centre, turned by ca and scaled by k.
        placeAboutOrigin(*holder, cx, cy, CENTRE_X, CENTRE_Y, ca, k);
    }
}
