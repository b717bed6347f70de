/*
 * Keeps one shared undo history. Recorders call addAction, tick places milestones based on counts
 * and idle time and runs a pending undo, and executeUndo reverts back to the previous milestone.
 */
#include "world/UndoMgr.h"

#include <string>

#include "framework/Velm.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"
#include "world/TrophyServices.h"

UndoMgr& UndoMgr::getInstance() {
    static UndoMgr instance;
    return instance;
}

// Merging drops a trailing milestone and restores its count. For example, a step closed with 3
// counted actions followed by a merged counted action reopens that step with 4 actions.
void UndoMgr::addAction(UndoAction action, bool mergeWithPrevious) {
    if (mergeWithPrevious && !actions.empty() && actions.back().isMilestoneObject) {
        actions.pop_back();
        actionsSinceLastMilestone = actionsBeforeLastMilestone;
    }
    const bool counted = !action.dontCount;
    actions.push_back(std::move(action));
    if (counted) ++actionsSinceLastMilestone;
}

void UndoMgr::addMilestone() {
    // There is never a milestone on an empty history or two in a row.
    if (actions.empty() || actions.back().isMilestoneObject) return;
    actions.push_back(UndoAction::milestone());
    actionsBeforeLastMilestone = actionsSinceLastMilestone;
    actionsSinceLastMilestone = 0;
}

void UndoMgr::setIdle(bool value) {
    // The idle counter restarts whenever the world turns busy, or turns idle after being busy.
    if (!idle || !value) idleFor = 0;
    idle = value;
}

void UndoMgr::tick() {
    const bool wasIdle = idle;
    if (wasIdle) ++idleFor;
    if (undoRequested && wasIdle) executeUndo();
    // A step closes once 6 actions have been counted while idle, or once at least 2 have been
    // counted and the world has been idle for 60 ticks.
    if ((actionsSinceLastMilestone >= UNDO_NUM_STEPS && idle) ||
        (actionsSinceLastMilestone >= UNDO_MIN_STEPS && idleFor >= UNDO_WAIT)) {
        velm::Velm::log(
            "Actions since last milestone = " + std::to_string(actionsSinceLastMilestone) +
            ", idleFor = " + std::to_string(idleFor));
        addMilestone();
    }
}

void UndoMgr::undo() {
    ++howManyUndoes;
    undoRequested = true;
    if (howManyUndoes == MANY_UNDOES && !LevelScreenServices::get().editMode())
        TrophyServices::get().fireTrophyEvent("MANY_UNDOES");
}

// The first entry may be the milestone that closed the latest step. Entries are then reverted
// newest first until the next milestone, which is dropped too. For example, [a, b, M, c, d, M]
// leaves [a, b], and addMilestone then closes it again.
void UndoMgr::executeUndo() {
    undoRequested = false;
    bool first = true;
    while (!actions.empty()) {
        UndoAction entry = std::move(actions.back());
        actions.pop_back();
        if (entry.isMilestoneObject && !first) break;
        first = false;
        entry.undo();
    }
    addMilestone();
    GameWorld::getInstance()->checkWarning();
}

void UndoMgr::init() {
    actions.clear();
    actionsSinceLastMilestone = 0;
    idle = true;
    howManyUndoes = 0;
}
