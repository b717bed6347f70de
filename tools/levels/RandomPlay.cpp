#include "levels/RandomPlay.h"

#include <vector>

#include "world/GameEntity.h"
#include "world/GameWorld.h"

#include "world/BoardState.h"

namespace {

// A small generator of our own, so a seed gives the same playouts on every platform.
uint32_t nextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

std::vector<BoardMove> candidateMoves(const HeadlessDriver& board) {
    static constexpr int DIRS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::vector<BoardMove> moves;
    for (int character = 0; character < 3; ++character) {
        if (!board.selectable(character)) continue;
        const bool power = character != 2 && board.carriesOrb(character);
        for (const auto& dir : DIRS) {
            moves.push_back({character, dir[0], dir[1], false});
            if (power) moves.push_back({character, dir[0], dir[1], true});
        }
    }
    return moves;
}

}  // namespace

RandomPlay::Result RandomPlay::run(const LevelRecord& level, int playouts, uint32_t seed) {
    Result result;
    board_.build(level);
    const BoardState start = board_.state();
    uint32_t state = seed ? seed : 1;
    for (int i = 0; i < playouts; ++i) {
        board_.restore(start);
        ++result.playouts;
        if (playOut(state)) ++result.threeSparks;
    }
    return result;
}

std::array<int, 2> RandomPlay::place(int character) {
    const auto& entity = *board_.world().players[static_cast<std::size_t>(character)];
    return {entity.x, entity.y};
}

bool RandomPlay::playOut(uint32_t& state) {
    for (int made = 0; made < MAX_MOVES; ++made) {
        const BoardOutcome outcome = board_.outcome();
        if (outcome.solved) return outcome.sparks == 3;
        // Draw among the moves not yet found illegal here: uniform over the legal ones.
        std::vector<BoardMove> moves = candidateMoves(board_);
        const BoardState here = board_.state();
        bool moved = false;
        while (!moves.empty() && !moved) {
            const std::size_t pick = nextRandom(state) % moves.size();
            const BoardMove move = moves[pick];
            moves[pick] = moves.back();
            moves.pop_back();
            // Every move that changes the board moves its character; a switch alone is no move.
            const auto where = place(move.character);
            moved = board_.play(move) && place(move.character) != where;
            if (!moved) board_.restore(here);
        }
        if (!moved) return false;
    }
    return false;
}
