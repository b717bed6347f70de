/*
 * Keeps the board's sprites in depth order inside a container and places display objects about an
 * origin. setTransformBasic reduces to setTransformWithOrigin, which hands the work to
 * placeAboutOrigin. depthSortObject ranks children by depthSortValue.
 */
#include "world/DisplayObjectUtil.h"

#include "effects/OriginTransform.h"

void DisplayObjectUtil::clear(platform::DisplayObjectContainer& container) {
    // Going from the last index down keeps every remaining index valid while children are removed.
    for (int i = container.numChildren() - 1; i >= 0; --i)
        container.removeChildAt(i);
}

void DisplayObjectUtil::setTransformBasic(platform::DisplayObject& object, double x, double y,
                                          double rotation, double scale) {
    setTransformWithOrigin(object, object.width() / 2, object.height() / 2, x, y, rotation, scale);
}

void DisplayObjectUtil::setTransformWithOrigin(platform::DisplayObject& object, double originX,
                                               double originY, double x, double y, double rotation,
                                               double scale) {
    placeAboutOrigin(object, originX, originY, x, y, rotation, scale);
}

double DisplayObjectUtil::depthSortValue(const platform::DisplayObject& object) {
    // Each unit of y outweighs any x difference under 800: at y 90, x 180, alpha 1 the value is
    // 72181, and at y 91, x 0 it is 72800.
    return object.y() * 800 + object.x() + object.alpha();
}

void DisplayObjectUtil::depthSortObject(platform::DisplayObjectContainer& container,
                                        const platform::DisplayObjectPtr& child) {
    if (!child) return;
    const double key = depthSortValue(*child);
    const auto& children = container.children();
    bool passedSelf = false;
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        const platform::DisplayObject* other = children[static_cast<std::size_t>(i)].get();
        if (other == child.get()) {
            // The child sits before index i, so moving it out shifts i down by one; that is why
            // the target index is i - 1.
            passedSelf = true;
            continue;
        }
        if (depthSortValue(*other) > key) {
            if (passedSelf) {
                container.setChildIndex(child.get(), i - 1);
            } else if (child->parent() == &container) {
                container.setChildIndex(child.get(), i);
            } else {
                container.addChildAt(child, i);
            }
            return;
        }
    }
    // No other child ranks deeper, so the child goes on top.
    container.addChild(child);
}
