/*
 * Advances the world one frame and decides when a level is solved. tick runs, in order, undo, the
 * cloud cover, play time and the black-cloud opening, the tilt, every entity's tick, any pending
 * judgement, the completion countdown, the shared tick and square animations. checkLevelComplete
 * defers itself by setting judgementPending_ while entities are ticking or anything moves; tick
 * clears the flag and judges again once somethingMoving is false. The counters below (tiles left,
 * streaks, switches, actions going on) are changed by calls from entities and feed trophy events
 * and the spark count.
 */
#include <algorithm>

#include "framework/Settings.h"
#include "framework/Velm.h"
#include "world/DynamicUtil.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/GameWorldOwner.h"
#include "world/LevelScreenServices.h"
#include "world/Square.h"
#include "world/Tick.h"
#include "world/TooltipEvents.h"
#include "world/TrophyServices.h"
#include "world/UndoMgr.h"
#include "world/WorldRandom.h"

namespace {
constexpr double CLOUD_DELAY_SECONDS = 0.6;
}  // namespace

void GameWorld::tick() {
    UndoMgr::getInstance().tick();
    if (cloudEffect && cloudEffectBottom) tickCloudCover();
    const bool storyShowing = owner && owner->isStoryShowing();
    if (!storyShowing) {
        // Play time counts only while no story covers the board, so the black-cloud opening and
        // the quick-solve check measure time spent on the board.
        ++playTime;
        if (playTime >= BLACK_CLOUD_OPENING_STEP && bcTiles > 0 && !shownBlackCloudAnim &&
            blackCloudAnim)
            runBlackCloudOpening();
    }
    if (boardDrawablesGroup && rotateDir != 0) tiltStep();

    // While this flag is set, a checkLevelComplete called from inside an entity's tick only marks
    // the judgement as pending.
    inEntityStep_ = true;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Holding a copy of the shared pointer keeps the entity alive even if removeBlock erases
        // it from players during its own tick.
        const std::shared_ptr<GameEntity> entity = players[i];
        entity->tick();
    }
    inEntityStep_ = false;
    if (judgementPending_ && !somethingMoving()) {
        judgementPending_ = false;
        checkLevelComplete();
    }

    // The completion countdown also pauses while a story shows.
    if (levelCompleteDelay > 0 && !storyShowing) --levelCompleteDelay;
    Tick::getInstance().sendTick();
    if (doAnimations) {
        for (const auto& row : board)
            for (const auto& square : row)
                if (square) square->tick();
    }
}

void GameWorld::runBlackCloudOpening() {
    if (showBlackCloud) shakeScreen(1, 1.2, 0.3);
    shownBlackCloudAnim = true;
    for (const auto& row : board)
        for (const auto& square : row)
            if (square && square->type == SquareType::BLACK_CLOUD)
                square->showCloudSpriteAnim(WorldRandom::next() * CLOUD_DELAY_SECONDS);
}

bool GameWorld::somethingMoving() const {
    return numActionsGoingOn > 0 ||
           std::any_of(players.begin(), players.end(), [](const auto& e) { return e->isMoving; });
}

void GameWorld::checkLevelComplete() {
    if (inEntityStep_ || somethingMoving()) {
        judgementPending_ = true;
        return;
    }
    // Once the level is complete, later calls do nothing.
    if (levelIsComplete) return;
    for (const auto& entity : players) {
        // Only active player entities must stand on their correct exits; crystals and inactive
        // characters are skipped.
        if (!entity->isPlayer || !entity->active) continue;
        if (!static_cast<const GameEntityPlayer&>(*entity).standingOnCorrectExit()) return;
    }
    const LevelRecord& level = LevelScreenServices::get().currentLevelObj();
    const bool finalLevel = DynamicUtil::has(level, "finalLevel");
    // Outside the final level, a finish with more than MAX_TILES_LEFT tiles unbroken is not a
    // solve.
    if (numberOfTiles > Constants::MAX_TILES_LEFT && !finalLevel) return;

    levelIsComplete = true;
    // All that the solve earns (trophy counts, points, the level's status) reaches the disk in
    // one write when this step's judgement ends: written one by one, a store cut off between
    // them would count points for a level it does not hold solved.
    const velm::Settings::Batch solve;
    // An undo asked for while the winning step ran would take back a solved puzzle.
    UndoMgr::getInstance().cancelRequest();
    if (owner) owner->levelCompleted();
    // Only breaking every tile marks the level tested and earns the solve trophy events.
    if (numberOfTiles == 0) {
        setTested(true);
        TrophyServices::get().fireTrophyEvent("SOLVED_PUZZLE");
        if (playTime < QUICK_SOLVE_STEPS && !DynamicUtil::has(level, "noSolvedQuickly"))
            TrophyServices::get().fireTrophyEvent("SOLVED_QUICKLY");
    }
    // Sparks are MAX_SPARKS minus the tiles left, clamped, so one tile left earns one below the
    // maximum. The owner hears levelCompleted first, then this count.
    const int sparks = std::clamp(Constants::MAX_SPARKS - numberOfTiles, 0, Constants::MAX_SPARKS);
    if (owner) owner->updateLevelStatus(sparks);

    const bool stay = DynamicUtil::isSet(level, "noAscend");
    if (!stay) {
        for (const auto& entity : players)
            if (entity->isPlayer && entity->active)
                static_cast<GameEntityPlayer&>(*entity).ascendPlayer();
    }
    bool orbLeft = false;
    for (const auto& row : board)
        for (const auto& square : row)
            orbLeft = orbLeft || (square && square->pellet);
    if (orbLeft && sparks == Constants::MAX_SPARKS)
        TrophyServices::get().fireTrophyEvent("SAVED_ORB");
    if (stay) {
        velm::Velm::log("*** NO ASCEND ***");
        // A level that keeps its characters in place places the end-of-chapter clouds instead.
        endChapterOnePlaceClouds();
    }
    levelCompleteDelay = finalLevel ? COMPLETE_DELAY_FINAL : COMPLETE_DELAY;
}

void GameWorld::tileWasBroken() {
    changeNumberOfTiles(-1);
    ++tilesBrokenInARow;
    // The trophy event fires on every break once the streak passes the threshold; switching and
    // undo reset the streak.
    if (tilesBrokenInARow > TILE_BREAK_STREAK)
        TrophyServices::get().fireTrophyEvent("TILE_BREAK_STREAK");
}

void GameWorld::changeNumberOfTiles(int delta) {
    numberOfTiles += delta;
}

void GameWorld::standingOnSameTile(int x, int y) {
    TooltipEvents::get().eventBoth(x, y);
    ++timesStoodOnSameTile;
    if (timesStoodOnSameTile > OFTEN_SAME_TILE)
        TrophyServices::get().fireTrophyEvent("OFTEN_SAME_TILE");
}

void GameWorld::resetSwitchCounter() {
    numSwitched = 0;
}

void GameWorld::resetTileBreakStreak() {
    tilesBrokenInARow = 0;
}

void GameWorld::actionsGoingOn(int delta) {
    // The count never goes below 0. The undo manager is marked idle only when no action is
    // running.
    numActionsGoingOn = std::max(0, numActionsGoingOn + delta);
    UndoMgr::getInstance().setIdle(numActionsGoingOn == 0);
}

void GameWorld::undo() {
    // A solved level cannot be undone; otherwise the undo manager would take back a finished
    // puzzle.
    if (levelIsComplete) return;
    UndoMgr::getInstance().undo();
    resetTileBreakStreak();
    ++undos;
}
