#pragma once

#include <functional>
#include <utility>

// One recorded change: a closure that reverts it. A milestone is an entry that closes an undo
// step and reverts nothing.
class UndoAction {
  public:
    using Closure = std::function<void()>;

    explicit UndoAction(Closure undoClosure, bool dontCountAction = false, bool milestone = false)
        : dontCount(dontCountAction),
          isMilestoneObject(milestone),
          undo(undoClosure ? std::move(undoClosure) : Closure([] {})) {}

    static UndoAction milestone() { return UndoAction(nullptr, false, true); }

    // Not counted toward the size of the open step.
    bool dontCount;
    bool isMilestoneObject;
    Closure undo;
};
