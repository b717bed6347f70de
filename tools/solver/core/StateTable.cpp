#include "solver/core/StateTable.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

uint64_t StateTable::hashAt(std::size_t i) const {
    uint64_t hash = 0;
    std::memcpy(&hash, slots_[i].bytes, sizeof hash);
    return hash;
}

uint16_t StateTable::movesAt(std::size_t i) const {
    uint16_t moves = 0;
    std::memcpy(&moves, slots_[i].bytes + sizeof(uint64_t), sizeof moves);
    return moves;
}

void StateTable::put(std::size_t i, uint64_t hash, uint16_t moves) {
    std::memcpy(slots_[i].bytes, &hash, sizeof hash);
    std::memcpy(slots_[i].bytes + sizeof hash, &moves, sizeof moves);
}

void StateTable::clear() {
    slots_.assign(FIRST_SIZE, Slot{});
    mask_ = FIRST_SIZE - 1;
    shift_ = 64 - std::countr_zero(FIRST_SIZE);
    size_ = 0;
}

std::size_t StateTable::home(uint64_t hash) const {
    return static_cast<std::size_t>((hash * SPREAD) >> shift_);
}

void StateTable::prefetch(uint64_t hash) const {
    const std::size_t i = home(stored(hash));
    __builtin_prefetch(&slots_[i]);
}

// The slot holding the hash, or the empty slot where it would go.
std::size_t StateTable::find(uint64_t hash) const {
    std::size_t i = home(hash);
    for (uint64_t there = hashAt(i); there != hash && there != 0; there = hashAt(i))
        i = (i + 1) & mask_;
    return i;
}

StateTable::Met StateTable::meet(uint64_t hash, int moves) {
    hash = stored(hash);
    const auto kept = static_cast<uint16_t>(std::clamp(moves, 0, MOST_MOVES));
    std::size_t i = find(hash);
    if (hashAt(i) == hash) {
        if (movesAt(i) <= kept) return Met::BEFORE;
        put(i, hash, kept);
        return Met::SOONER;
    }
    if ((size_ + 1) * 2 > slots_.size()) {
        grow();
        i = find(hash);
    }
    put(i, hash, kept);
    ++size_;
    return Met::NEW;
}

int StateTable::moves(uint64_t hash) const {
    hash = stored(hash);
    const std::size_t i = find(hash);
    return hashAt(i) == hash ? movesAt(i) : -1;
}

void StateTable::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    --shift_;
    for (const Slot& slot : old) {
        uint64_t hash = 0;
        std::memcpy(&hash, slot.bytes, sizeof hash);
        if (hash != 0) std::memcpy(slots_[find(hash)].bytes, slot.bytes, sizeof slot.bytes);
    }
}
