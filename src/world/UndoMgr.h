#pragma once

#include <vector>

#include "world/UndoAction.h"

// The undo history of the board. Recorders add actions; milestones, placed from how many actions
// were counted and how long the world has been idle, group them into undo steps. An undo request
// only raises a flag and runs at the first tick that finds the world idle, so no closure runs
// while a move is half done.
class UndoMgr {
  public:
    static constexpr int UNDO_WAIT = 60;
    static constexpr int UNDO_MIN_STEPS = 2;
    static constexpr int UNDO_NUM_STEPS = 6;
    static constexpr int MANY_UNDOES = 20;

    static UndoMgr& getInstance();

    void tick();
    void addMilestone();
    void setIdle(bool value);
    void executeUndo();
    void undo();
    bool canUndo() const { return !actions.empty(); }
    void addAction(UndoAction action, bool mergeWithPrevious = false);
    void init();
    // Forgets a request that has not run yet.
    void cancelRequest() { undoRequested = false; }

    int howManyUndoes = 0;
    bool undoRequested = false;
    int idleFor = 0;
    bool idle = true;
    int actionsBeforeLastMilestone = 0;
    int actionsSinceLastMilestone = 0;
    // Oldest first, milestones interleaved.
    std::vector<UndoAction> actions;

  private:
    UndoMgr() = default;
};
