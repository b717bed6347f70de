#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "solver/core/CoreBoard.h"
#include "solver/core/CoreMove.h"

// Every settled board a level can reach, found breadth first on the rule core, with one edge for
// each move that changes the board (a key pressed: character, direction, power), so that a state
// with two moves ending on the same board has two edges to it. A solved board ends play, and so
// does one where no move changes anything. States are told apart by their hash and numbered in
// the order they are met, the start first; breadth first, so a state's number never falls below
// that of any state nearer the start.
class StateGraph {
  public:
    static constexpr uint32_t NONE = 0xffffffffU;

    enum class Kind : uint8_t {
        OPEN,
        // Solved with three sparks.
        WON,
        // Solved with fewer.
        SOLVED_SHORT,
        // No move changes the board.
        STUCK,
    };
    struct Limits {
        int64_t maxStates = 16'000'000;
        // The table of hashes, the edges and the boards waiting to be expanded.
        int64_t maxBytes = int64_t{2} << 30;
    };

    // Builds the graph from `start`; false, with the graph empty and the limit met in limit(),
    // when it does not fit.
    bool build(const CoreBoard& start, Limits limits);

    uint32_t size() const { return static_cast<uint32_t>(kinds_.size()); }
    uint64_t edgeCount() const { return targets_.size(); }
    Kind kind(uint32_t state) const { return kinds_[state]; }
    // The board each board-changing move of the state leads to.
    std::span<const uint32_t> next(uint32_t state) const {
        return {targets_.data() + offsets_[state], targets_.data() + offsets_[state + 1]};
    }
    // The state of a board, or NONE.
    uint32_t find(uint64_t hash) const;
    // Moves of the shortest three-spark solve, or -1 when there is none.
    int shortestWin() const { return shortestWin_; }
    // "states" or "memory" when the graph did not fit, or empty.
    const std::string& limit() const { return limit_; }

  private:
    // The state of a hash, kept as a new state when it is met for the first time (`isNew`).
    uint32_t meet(uint64_t hash, Kind kind, bool& isNew);
    std::size_t slotOf(uint64_t hash) const;
    void grow();
    int64_t bytes(std::size_t waiting) const;
    void clear();

    // Open addressing: each slot holds a state, whose hash is kept with it, or NONE.
    std::vector<uint32_t> slots_;
    std::vector<uint64_t> hashes_;
    std::vector<Kind> kinds_;
    std::vector<uint32_t> offsets_;
    std::vector<uint32_t> targets_;
    int shortestWin_ = -1;
    std::string limit_;
};
