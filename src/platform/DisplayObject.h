#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Filters.h"
#include "platform/Geom.h"

namespace platform {

class DisplayObjectContainer;
class Stage;

enum class BlendMode { NORMAL, LAYER, ADD, MULTIPLY, SCREEN };

// A node of the display list. Nodes are shared (std::shared_ptr); a parent owns its children and
// a child only points back at its parent. Position, scale and rotation make up the node's
// transform; setMatrix replaces it whole (skews included) and the separate properties are then
// read back from the matrix.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    ~DisplayObject() override;

    // Nodes alive in the whole program, for tests that look for nodes kept by mistake.
    static int liveCount() { return liveCount_; }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, clockwise
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    virtual void setX(double v);
    virtual void setY(double v);
    virtual void setScaleX(double v);
    virtual void setScaleY(double v);
    virtual void setRotation(double degrees);
    virtual void setAlpha(double v);
    virtual void setVisible(bool v);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // The local transform (parent space from this node's space).
    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    // From this node's space to the stage's (canvas) space.
    Matrix concatenatedMatrix() const;

    // Size of the node's bounds in its parent's space; setting it changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Bounds of this node and its children in the space of targetSpace (nullptr: the stage).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Bounds of this node's own content (not its children) in its own space.
    virtual Rectangle contentBounds() const;
    // Bounds of this node and its children under m (m maps this node's space to the target's).
    virtual Rectangle boundsUnder(const Matrix& m) const;

    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Stage point against the bounds, or with shapeFlag against drawn pixels and filled shapes.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag) const;
    // Local point against this node's own content (not its children).
    virtual bool hitTestContent(double localX, double localY) const;

    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    const std::vector<GlowFilter>& filters() const { return filters_; }
    void setFilters(std::vector<GlowFilter> f);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

    DisplayObjectContainer* parent() const { return parent_; }
    // This node as a container, or nullptr; cheaper than a cast on the per-frame walk.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    // The stage this node is on, or nullptr.
    Stage* stage() const { return stage_; }

    // Bumped whenever anything that changes how this node looks changes; the renderer keys its
    // caches (text textures, baked glows, cached bitmaps) on it.
    uint64_t contentVersion() const { return contentVersion_; }
    void markContentChanged();

  protected:
    // Called by containers when the node joins or leaves a stage; sends addedToStage /
    // removedFromStage down the tree synchronously.
    virtual void setStage(Stage* s);

  private:
    friend class DisplayObjectContainer;
    friend class Stage;

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    // Skew part of a matrix set with setMatrix that scale and rotation cannot express.
    double skew_ = 0;
    // The local transform, rebuilt only after a change (sin and cos are not free).
    mutable Matrix matrix_;
    mutable bool matrixValid_ = true;
    double alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool cacheAsBitmap_ = false;
    std::string name_;
    BlendMode blendMode_ = BlendMode::NORMAL;
    std::vector<GlowFilter> filters_;
    ColorTransform colorTransform_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    uint64_t contentVersion_ = 1;

    static int liveCount_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
