#include "solver/core/StateTable.h"

namespace {
constexpr std::size_t FIRST_SIZE = 1 << 16;
// Zero marks an empty slot, so a hash of zero is stored as this.
constexpr uint64_t ZERO_STANDS_IN = 0x8000000000000000ULL;
}  // namespace

StateTable::StateTable() {
    clear();
}

void StateTable::clear() {
    slots_.assign(FIRST_SIZE, 0);
    mask_ = FIRST_SIZE - 1;
    size_ = 0;
}

bool StateTable::insert(uint64_t hash) {
    if (hash == 0) hash = ZERO_STANDS_IN;
    if ((size_ + 1) * 2 > slots_.size()) grow();
    for (std::size_t i = static_cast<std::size_t>(hash) & mask_;; i = (i + 1) & mask_) {
        if (slots_[i] == hash) return false;
        if (slots_[i] == 0) {
            slots_[i] = hash;
            ++size_;
            return true;
        }
    }
}

void StateTable::grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    mask_ = slots_.size() - 1;
    for (const uint64_t hash : old) {
        if (hash == 0) continue;
        std::size_t i = static_cast<std::size_t>(hash) & mask_;
        while (slots_[i] != 0)
            i = (i + 1) & mask_;
        slots_[i] = hash;
    }
}
