/*
 * Turns the changing part of a CoreBoard into a flat byte buffer and back, and hashes and compares
 * boards for the search's store. pack and unpack move the same fields in the same order: the
 * squares, the first pieceCount pieces, then three counters. packedSize must equal their sum. The
 * fixed part is never written, so unpack needs a board that already holds the right Fixed. hash
 * and equality also cover complete and sparks, which the buffer leaves out.
 */
#include "solver/core/CoreBoard.h"

#include <cstring>

namespace {

// The hash's starting value, also added in at every mix.
constexpr uint64_t MIX = 0x9e3779b97f4a7c15ULL;

// Folds one word into h, then multiplies and xor-shifts so that high bits reach the low ones.
uint64_t mix(uint64_t h, uint64_t word) {
    h ^= word + MIX + (h << 6) + (h >> 2);
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 31);
}

// Reads eight bytes at a time through memcpy, so alignment never matters. The short tail is padded
// with zeros and marked with its length in the top byte. For example, 13 bytes give one word and
// then a 5-byte tail marked with 5.
uint64_t mixBytes(uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size >= sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        h = mix(h, word);
        bytes += sizeof word;
        size -= sizeof word;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes, size);
    return mix(h, tail ^ (static_cast<uint64_t>(size) << 56));
}

}  // namespace

// Has no padding between fields, so a packed board takes less room than the object itself.
std::size_t CoreBoard::packedSize(int pieceCount) {
    return sizeof(Square) * SQUARES + sizeof(Piece) * static_cast<std::size_t>(pieceCount) +
           sizeof(numberOfTiles) + sizeof(blocksPlaced) + sizeof(bcTiles);
}

// out must hold packedSize(fixed.pieceCount) bytes.
void CoreBoard::pack(uint8_t* out) const {
    std::memcpy(out, squares.data(), sizeof squares);
    out += sizeof squares;
    const std::size_t pieceBytes = sizeof(Piece) * static_cast<std::size_t>(fixed.pieceCount);
    std::memcpy(out, pieces.data(), pieceBytes);
    out += pieceBytes;
    std::memcpy(out, &numberOfTiles, sizeof numberOfTiles);
    out += sizeof numberOfTiles;
    std::memcpy(out, &blocksPlaced, sizeof blocksPlaced);
    out += sizeof blocksPlaced;
    std::memcpy(out, &bcTiles, sizeof bcTiles);
}

// in must come from pack on a board with the same pieceCount; pieces past that count keep whatever
// they held.
void CoreBoard::unpack(const uint8_t* in) {
    std::memcpy(squares.data(), in, sizeof squares);
    in += sizeof squares;
    const std::size_t pieceBytes = sizeof(Piece) * static_cast<std::size_t>(fixed.pieceCount);
    std::memcpy(pieces.data(), in, pieceBytes);
    in += pieceBytes;
    std::memcpy(&numberOfTiles, in, sizeof numberOfTiles);
    in += sizeof numberOfTiles;
    std::memcpy(&blocksPlaced, in, sizeof blocksPlaced);
    in += sizeof blocksPlaced;
    std::memcpy(&bcTiles, in, sizeof bcTiles);
    // complete and sparks are not stored, so a board read back starts with none.
    complete = false;
    sparks = 0;
}

uint64_t CoreBoard::hash() const {
    uint64_t h = mixBytes(MIX, squares.data(), sizeof squares);
    // Only the pieces in use are hashed, so stale data in unused slots never changes the hash.
    h = mixBytes(h, pieces.data(), sizeof(Piece) * static_cast<std::size_t>(fixed.pieceCount));
    // All the counters go into one word. The casts to unsigned widths keep a negative value from
    // sign-extending into the fields above it.
    const uint64_t counters = static_cast<uint64_t>(static_cast<uint16_t>(numberOfTiles)) |
                              static_cast<uint64_t>(static_cast<uint8_t>(blocksPlaced)) << 16 |
                              static_cast<uint64_t>(static_cast<uint8_t>(bcTiles)) << 24 |
                              static_cast<uint64_t>(complete) << 32 |
                              static_cast<uint64_t>(static_cast<uint8_t>(sparks)) << 40;
    return mix(h, counters);
}

// This compares the same fields that hash reads, and the pieces only up to pieceCount, so equal
// boards always hash alike.
bool CoreBoard::operator==(const CoreBoard& other) const {
    if (squares != other.squares || numberOfTiles != other.numberOfTiles ||
        blocksPlaced != other.blocksPlaced || bcTiles != other.bcTiles ||
        complete != other.complete || sparks != other.sparks ||
        fixed.pieceCount != other.fixed.pieceCount)
        return false;
    for (int i = 0; i < fixed.pieceCount; ++i)
        if (!(pieces[static_cast<std::size_t>(i)] == other.pieces[static_cast<std::size_t>(i)]))
            return false;
    return true;
}
