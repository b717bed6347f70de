#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"

namespace platform {

class DisplayObjectContainer : public DisplayObject {
  public:
    ~DisplayObjectContainer() override;

    // Adds on top; a child already here moves to the top, a child of another parent moves here.
    // A null child, the container itself or one of its ancestors is refused with a log line.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        insertChild(child, numChildren() - (child && child->parent() == this ? 1 : 0));
        return child;
    }
    // An index outside 0..numChildren() is refused with a log line.
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        insertChild(child, index);
        return child;
    }
    // Removing a node that is not a child does nothing. Returns the removed child.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    // An index out of range is refused with a log line (nullptr).
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    // True for this node itself and every node below it.
    bool contains(const DisplayObject* node) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }
    Rectangle boundsUnder(const Matrix& m) const override;

  protected:
    void setStage(Stage* s) override;

  private:
    void insertChild(const DisplayObjectPtr& child, int index);

    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

}  // namespace platform
