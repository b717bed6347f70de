/*
 * Keeps the ordered list of a display-tree node's children, the last entry being the top one.
 * Single insertions go through insertChild and single removals through removeChildAt, which keep
 * each child's parent_ pointing back here and pass this container's stage down with setStage.
 * Re-adding a present child only reorders it through setChildIndex. Children are held by shared
 * pointers, so a removal hands the child's pointer back to the caller.
 */
#include "platform/DisplayObjectContainer.h"

#include <algorithm>
#include <utility>

#include "platform/System.h"

namespace platform {

// Only the back pointers are cleared; children still held elsewhere outlive this container,
// parentless.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : children_)
        child->parent_ = nullptr;
}

void DisplayObjectContainer::insertChild(const DisplayObjectPtr& childRef, int index) {
    // Held here: the events below may drop every other reference.
    DisplayObjectPtr child = childRef;
    if (!child) {
        warn("addChild: no child given");
        return;
    }
    // contains walks up from this node, so true means the child is this node or one of its
    // ancestors, which would make a cycle.
    if (child->asContainer() && child->asContainer()->contains(this)) {
        warn("addChild: a node cannot be added to itself or below itself");
        return;
    }
    // Only the position changes; addChild passes numChildren()-1 here to move it to the top, and a
    // bad index is refused inside setChildIndex.
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return;
    }
    if (index < 0 || index > numChildren()) {
        warn("addChildAt: index " + std::to_string(index) + " outside 0.." +
             std::to_string(numChildren()));
        return;
    }
    if (child->parent_) {
        // Leaving the old parent clears the child's stage, which may run handlers.
        child->parent_->removeChild(child.get());
        if (child->parent_) {
            warn("addChild: the child was re-parented while leaving its old parent");
            return;
        }
    }
    // Handlers of the removal may have changed this container meanwhile.
    index = std::min(index, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // Only passed down when this container is itself on a stage.
    if (stage_) child->setStage(stage_);
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        warn("removeChildAt: index " + std::to_string(index) + " outside 0.." +
             std::to_string(numChildren() - 1));
        return nullptr;
    }
    // Copied before the erase so the child stays alive until it is returned.
    DisplayObjectPtr child = children_[index];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    // Run after parent_ is cleared, so handlers already see the child detached.
    child->setStage(nullptr);
    return child;
}

void DisplayObjectContainer::removeChildren() {
    // The container is emptied and every parent pointer cleared before any stage change runs; a
    // child a handler re-parents meanwhile is skipped in the second loop and keeps its new stage.
    std::vector<DisplayObjectPtr> old = std::exchange(children_, {});
    for (auto& child : old)
        child->parent_ = nullptr;
    for (auto& child : old) {
        if (!child->parent_) child->setStage(nullptr);
    }
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        warn("getChildAt: index " + std::to_string(index) + " outside 0.." +
             std::to_string(numChildren() - 1));
        return nullptr;
    }
    return children_[index];
}

// The first match in order; names need not be unique.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        warn("setChildIndex: not a child of this container");
        return;
    }
    if (index < 0 || index >= numChildren()) {
        warn("setChildIndex: index " + std::to_string(index) + " outside 0.." +
             std::to_string(numChildren() - 1));
        return;
    }
    // Rotating moves the pointers without touching their reference counts.
    auto begin = children_.begin();
    // Example: moving from 1 to 3 in [a,b,c,d] rotates [b,c,d] into [c,d,b], giving [a,c,d,b];
    // from 3 to 1 rotates [b,c,d] into [d,b,c].
    if (from < index) {
        std::rotate(begin + from, begin + from + 1, begin + index + 1);
    } else if (from > index) {
        std::rotate(begin + index, begin + from, begin + from + 1);
    }
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const {
    // Walks parent_ links up from node; a null node gives false.
    for (const DisplayObject* n = node; n; n = n->parent_) {
        if (n == this) return true;
    }
    return false;
}

// The node's own bounds united with each child's, each child measured under m combined with its
// own matrix, recursing through nested containers.
Rectangle DisplayObjectContainer::boundsUnder(const Matrix& m) const {
    Rectangle r = DisplayObject::boundsUnder(m);
    for (const auto& child : children_)
        r = r.united(child->boundsUnder(m.concat(child->matrix())));
    return r;
}

void DisplayObjectContainer::setStage(Stage* s) {
    // An unchanged stage stops the walk into the subtree.
    if (stage_ == s) return;
    DisplayObject::setStage(s);
    // Parent first, then the subtree; a copy, as handlers may add or remove children.
    std::vector<DisplayObjectPtr> kids = children_;
    for (auto& child : kids) {
        // A child that a handler moved to another parent is skipped.
        if (child->parent_ == this) child->setStage(stage_);
    }
}

}  // namespace platform
