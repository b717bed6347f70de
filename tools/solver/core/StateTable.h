#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The set of board hashes a search has seen: open addressing over a power-of-two table, grown
// to keep it at most half full.
class StateTable {
  public:
    StateTable();
    // True when the hash is new (and is now in the table).
    bool insert(uint64_t hash);
    std::size_t size() const { return size_; }
    std::size_t bytes() const { return slots_.size() * sizeof(uint64_t); }
    void clear();

  private:
    void grow();

    std::vector<uint64_t> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
};
