/*
 * Computes a lower bound on the moves still needed to solve a settled board with a given number of
 * sparks. movesToSolve takes the largest of three counts: tiles still to break shared among the
 * characters one move can move; characters not yet on a correct exit; and, outside Mirror moves
 * and Zizurur, the sum of each walking character's own needs. characterMoves builds a Walker per
 * character. The Walker gathers the exits that colour may use and how far the character can get in
 * one move, and measures distance as the larger of the column and row gaps.
 */
#include "solver/MoveBound.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/Square.h"

namespace {

// More moves than any search allows: a character without a correct exit never reaches one.
constexpr int NEVER = INT_MAX / 4;

// Rounds up when both numbers are positive: ceilDiv(5, 2) is (5 + 1) / 2 = 3.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

struct Place {
    int column;
    int row;
};

// One character's reach and the squares it must reach.
class Walker {
  public:
    // Exits of the character's own colour or gray count. An orb is about when any active entity
    // carries one or any square holds one. Reach is a full board width on ice, 2 or 3 for Vud
    // while an orb is about (3 under far jump), and otherwise stays 1.
    Walker(const GameWorld& world, int character) {
        const int mode = world.specialMode;
        bool orbAbout = false;
        for (const auto& entity : world.players)
            orbAbout = orbAbout || (entity->active && entity->pellet);
        for (int row = 0; row < Constants::BOARDH; ++row) {
            for (int column = 0; column < Constants::BOARDW; ++column) {
                const Square* square = world.squareAt(column, row);
                if (!square) continue;
                orbAbout = orbAbout || square->pellet;
                if (square->type == SquareType::EXIT &&
                    (square->color == character || square->color == Constants::COL_GRAY))
                    exits_.push_back({column, row});
            }
        }
        if (mode == Constants::SPECMODE_ICE)
            reach_ = Constants::BOARDW;
        else if (character == GameEntityPlayer::VUD && orbAbout)
            reach_ = mode == Constants::SPECMODE_FAR_JUMP ? 3 : 2;
    }

    // Moves from the place to the nearest correct exit, at the least.
    int movesToExit(Place from) const {
        // With no usable exit the result stays NEVER. Example: from (1,1) to an exit at (6,3) the
        // gaps are 5 and 2, so the distance is 5; with reach 2 that is ceilDiv(5, 2) = 3 moves.
        int best = NEVER;
        for (const Place& exit : exits_) {
            const int distance =
                std::max(std::abs(exit.column - from.column), std::abs(exit.row - from.row));
            best = std::min(best, ceilDiv(distance, reach_));
        }
        return best;
    }

  private:
    std::vector<Place> exits_;
    int reach_ = 1;
};

// What one character must do itself: reach an exit and, for three sparks, leave each tile of its
// colour and then walk on from the last one.
int characterMoves(const GameWorld& world, const GameEntity& character, bool allTiles,
                   bool vuzeveAbout) {
    const Walker walker(world, character.color);
    int moves = walker.movesToExit({character.x, character.y});
    // Tiles matter only for the most sparks, and not when Vuzeve is on the board, since Vuzeve
    // breaks any tile. Vuzeve itself only needs an exit.
    if (!allTiles || vuzeveAbout || character.color == GameEntityPlayer::VUZEVE) return moves;
    int own = 0;
    int fromLast = NEVER;
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            const Square* square = world.squareAt(column, row);
            if (!square || !square->countsAsTile() || square->isCracked ||
                square->color != character.color)
                continue;
            ++own;
            fromLast = std::min(fromLast, walker.movesToExit({column, row}));
        }
    }
    // Each own tile needs a move that leaves it, and the last tile left can be the one nearest an
    // exit; leaving it is already the first step toward that exit. Example: 3 own tiles, the
    // nearest 2 moves from an exit: 3 + (2 − 1) = 4.
    if (own > 0) moves = std::max(moves, own + std::max(0, fromLast - 1));
    return moves;
}

}  // namespace

int MoveBound::movesToSolve(const GameWorld& world, int sparks) {
    const int mode = world.specialMode;
    const bool mirror = mode == Constants::SPECMODE_MIRROR_MOVE;
    const int movers = mirror ? 2 : 1;
    // For the most sparks every tile must go, and each spark fewer lets one more tile stay; the
    // count is clamped at 0.
    const int tilesToGo = std::max(0, world.numberOfTiles - (Constants::MAX_SPARKS - sparks));
    int bound = std::max(1, ceilDiv(tilesToGo, movers));
    std::vector<const GameEntity*> walkers;
    for (const auto& entity : world.players) {
        if (!entity->isPlayer || !entity->active) continue;
        // On the final level Vuzeve leaves by fading away, not by an exit.
        if (world.blackCloudFinalLevel && entity->color == GameEntityPlayer::VUZEVE) continue;
        walkers.push_back(entity.get());
    }
    // Each character away from a correct exit needs at least one move. Under Mirror moves, one
    // move serves two movers.
    int away = 0;
    for (const GameEntity* walker : walkers)
        if (!static_cast<const GameEntityPlayer&>(*walker).standingOnCorrectExit()) ++away;
    bound = std::max(bound, ceilDiv(away, movers));
    // Under Mirror moves and Zizurur only the shared counts above are used; the per-character sum
    // is left out.
    if (mirror || mode == Constants::SPECMODE_ZIZURUR) return bound;
    // Vuzeve is looked for among all players, so on the final level Vuzeve still spares the others
    // their tile needs, even though Vuzeve is not a walker.
    const bool vuzeveAbout =
        std::any_of(world.players.begin(), world.players.end(), [](const auto& entity) {
            return entity->isPlayer && entity->active && entity->color == GameEntityPlayer::VUZEVE;
        });
    int sum = 0;
    // The sum is capped at NEVER, so several characters with no exit cannot overflow it.
    for (const GameEntity* walker : walkers)
        sum = std::min(NEVER, sum + characterMoves(world, *walker, sparks == Constants::MAX_SPARKS,
                                                   vuzeveAbout));
    return std::max(bound, sum);
}
