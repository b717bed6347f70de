#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The boards a search has met, by hash, each with the fewest moves it was met in: open
// addressing over a power-of-two table, grown to keep it at most half full. A slot is the hash
// and the moves packed in ten bytes, so that a board costs one cache miss, not two.
class StateTable {
  public:
    // Moves that no later path can beat: a board kept so is never met anew.
    static constexpr int SETTLED = 0;
    enum class Met { BEFORE, NEW, SOONER };

    StateTable();
    // Keeps the board's moves when it is new or now met in fewer moves, and says which.
    Met meet(uint64_t hash, int moves);
    // Starts loading the slot the hash lies in or would go in, for a meet soon after.
    void prefetch(uint64_t hash) const;
    // The fewest moves the board was met in, or -1 when it was never met.
    int moves(uint64_t hash) const;
    std::size_t size() const { return size_; }
    std::size_t bytes() const { return slots_.size() * sizeof(Slot); }
    void clear();

  private:
    // Read and written with memcpy: most slots are not aligned.
    struct Slot {
        unsigned char bytes[sizeof(uint64_t) + sizeof(uint16_t)];
    };
    uint64_t hashAt(std::size_t i) const;
    uint16_t movesAt(std::size_t i) const;
    void put(std::size_t i, uint64_t hash, uint16_t moves);
    std::size_t home(uint64_t hash) const;
    std::size_t find(uint64_t hash) const;
    void grow();

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
    // The slot of a hash is its spread product's top bits.
    int shift_ = 0;
};
