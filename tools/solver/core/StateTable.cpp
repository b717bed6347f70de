#include "solver/core/StateTable.h"

#include <algorithm>
#include <bit>

namespace {
constexpr std::size_t FIRST_SIZE = 1 << 16;
// Zero marks an empty slot, so a hash of zero is stored as this.
constexpr uint64_t ZERO_STANDS_IN = 0x8000000000000000ULL;
constexpr int MOST_MOVES = 0xffff;

// Spreads every bit of a hash over the slot number, so hashes alike in their low bits do not
// crowd one run of slots.
constexpr uint64_t SPREAD = 0x9e3779b97f4a7c15ULL;

uint64_t stored(uint64_t hash) {
    return hash == 0 ? ZERO_STANDS_IN : hash;
}
}  // namespace

StateTable::StateTable() {
    clear();
}

void StateTable::clear() {
    hashes_.assign(FIRST_SIZE, 0);
    moves_.assign(FIRST_SIZE, 0);
    mask_ = FIRST_SIZE - 1;
    shift_ = 64 - std::countr_zero(FIRST_SIZE);
    size_ = 0;
}

std::size_t StateTable::home(uint64_t hash) const {
    return static_cast<std::size_t>((hash * SPREAD) >> shift_);
}

void StateTable::prefetch(uint64_t hash) const {
    const std::size_t i = home(stored(hash));
    __builtin_prefetch(&hashes_[i]);
    __builtin_prefetch(&moves_[i]);
}

// The slot holding the hash, or the empty slot where it would go.
std::size_t StateTable::find(uint64_t hash) const {
    std::size_t i = home(hash);
    while (hashes_[i] != hash && hashes_[i] != 0)
        i = (i + 1) & mask_;
    return i;
}

StateTable::Met StateTable::meet(uint64_t hash, int moves) {
    hash = stored(hash);
    const auto kept = static_cast<uint16_t>(std::clamp(moves, 0, MOST_MOVES));
    std::size_t i = find(hash);
    if (hashes_[i] == hash) {
        if (moves_[i] <= kept) return Met::BEFORE;
        moves_[i] = kept;
        return Met::SOONER;
    }
    if ((size_ + 1) * 2 > hashes_.size()) {
        grow();
        i = find(hash);
    }
    hashes_[i] = hash;
    moves_[i] = kept;
    ++size_;
    return Met::NEW;
}

int StateTable::moves(uint64_t hash) const {
    hash = stored(hash);
    const std::size_t i = find(hash);
    return hashes_[i] == hash ? moves_[i] : -1;
}

void StateTable::grow() {
    std::vector<uint64_t> oldHashes;
    std::vector<uint16_t> oldMoves;
    oldHashes.swap(hashes_);
    oldMoves.swap(moves_);
    hashes_.assign(oldHashes.size() * 2, 0);
    moves_.assign(oldHashes.size() * 2, 0);
    mask_ = hashes_.size() - 1;
    --shift_;
    for (std::size_t at = 0; at < oldHashes.size(); ++at) {
        if (oldHashes[at] == 0) continue;
        const std::size_t i = find(oldHashes[at]);
        hashes_[i] = oldHashes[at];
        moves_[i] = oldMoves[at];
    }
}
