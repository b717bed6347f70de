#include "levels/StateGraph.h"

#include <cstring>

#include "solver/core/CoreRules.h"
#include "solver/core/CoreSearch.h"

namespace {

constexpr std::size_t FIRST_SLOTS = 1024;

uint64_t keyOf(uint64_t hash) {
    return hash ? hash : 1;
}

StateGraph::Kind kindOf(const CoreBoard& board) {
    if (!board.complete) return StateGraph::Kind::OPEN;
    return board.sparks == 3 ? StateGraph::Kind::WON : StateGraph::Kind::SOLVED_SHORT;
}

}  // namespace

void StateGraph::clear() {
    keys_.assign(FIRST_SLOTS, 0);
    states_.assign(FIRST_SLOTS, NONE);
    used_ = 0;
    kinds_.clear();
    offsets_.assign(1, 0);
    targets_.clear();
    moves_.clear();
    shortestWin_ = -1;
    limit_.clear();
}

std::size_t StateGraph::slotOf(uint64_t hash) const {
    const std::size_t mask = keys_.size() - 1;
    const uint64_t key = keyOf(hash);
    std::size_t slot = static_cast<std::size_t>(key * 0x9e3779b97f4a7c15ULL >> 20) & mask;
    while (keys_[slot] != 0 && keys_[slot] != key)
        slot = (slot + 1) & mask;
    return slot;
}

void StateGraph::grow() {
    std::vector<uint64_t> keys;
    std::vector<uint32_t> states;
    keys.swap(keys_);
    states.swap(states_);
    keys_.assign(keys.size() * 2, 0);
    states_.assign(keys.size() * 2, NONE);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == 0) continue;
        const std::size_t slot = slotOf(keys[i]);
        keys_[slot] = keys[i];
        states_[slot] = states[i];
    }
}

uint32_t StateGraph::find(uint64_t hash) const {
    return states_[slotOf(hash)];
}

uint32_t StateGraph::meet(uint64_t hash, Kind kind, uint32_t& state) {
    if ((used_ + 1) * 2 > keys_.size()) grow();
    const std::size_t slot = slotOf(hash);
    if (keys_[slot] != 0) {
        state = states_[slot];
        return NONE;
    }
    keys_[slot] = keyOf(hash);
    state = states_[slot] = size();
    ++used_;
    kinds_.push_back(kind);
    return state;
}

int64_t StateGraph::bytes(std::size_t waiting) const {
    return static_cast<int64_t>(
        keys_.capacity() * sizeof(uint64_t) + states_.capacity() * sizeof(uint32_t) +
        kinds_.capacity() + offsets_.capacity() * sizeof(uint32_t) +
        targets_.capacity() * sizeof(uint32_t) + moves_.capacity() + waiting);
}

bool StateGraph::build(const CoreBoard& start, Limits limits) {
    clear();
    const std::size_t stride = CoreBoard::packedSize(start.fixed.pieceCount);
    uint32_t first = 0;
    meet(start.hash(), kindOf(start), first);
    if (kinds_[0] == Kind::WON) shortestWin_ = 0;
    std::vector<uint8_t> layer(stride);
    start.pack(layer.data());
    std::vector<uint8_t> following;
    CoreRules rules;
    CoreMove candidates[CoreSearch::MAX_MOVES];
    CoreBoard board = start;
    for (int depth = 1; !layer.empty(); ++depth) {
        for (std::size_t at = 0; at < layer.size(); at += stride, ++first) {
            if (kinds_[first] != Kind::OPEN) {
                offsets_.push_back(static_cast<uint32_t>(targets_.size()));
                continue;
            }
            board.unpack(layer.data() + at);
            const uint64_t here = board.hash();
            const int count = CoreSearch::candidateMoves(board, candidates);
            for (int m = 0; m < count; ++m) {
                CoreBoard after = board;
                if (rules.play(after, candidates[m]) != CoreRules::Result::PLAYED) continue;
                const uint64_t hash = after.hash();
                if (hash == here) continue;
                uint32_t state = NONE;
                if (meet(hash, kindOf(after), state) != NONE) {
                    if (kinds_[state] == Kind::WON && shortestWin_ < 0) shortestWin_ = depth;
                    const std::size_t end = following.size();
                    following.resize(end + stride);
                    after.pack(following.data() + end);
                }
                targets_.push_back(state);
                moves_.push_back(candidates[m].pack());
            }
            if (targets_.size() == offsets_.back()) kinds_[first] = Kind::STUCK;
            offsets_.push_back(static_cast<uint32_t>(targets_.size()));
            if (size() > limits.maxStates)
                limit_ = "states";
            else if (bytes(layer.size() + following.size()) > limits.maxBytes)
                limit_ = "memory";
            if (!limit_.empty()) {
                const std::string limit = limit_;
                clear();
                limit_ = limit;
                return false;
            }
        }
        layer.swap(following);
        following.clear();
    }
    return true;
}
