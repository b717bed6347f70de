#include "solver/core/SquareKinds.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace squarebits {

namespace {

// What is read of a square, one bit each, so that a square's kinds fill one byte.
constexpr int OPEN = 0;
constexpr int CLOUD = 1;
constexpr int REACTS = 2;
constexpr int EXIT = REACTS + CoreBoard::CHARACTERS;
constexpr int KINDS = EXIT + CoreBoard::CHARACTERS;
static_assert(KINDS == 8, "a square's kinds fill one byte");

bool reacts(const CoreBoard::Square& square, int character) {
    const SquareType kind = square.kind();
    const int color = square.color();
    return (kind == SquareType::TILE || kind == SquareType::EXCLUSIVE) &&
           color != CoreBoard::GRAY &&
           (character == CoreBoard::VUZEVE || color == character || color == CoreBoard::BOTH ||
            square.cracked());
}

// The kinds of a square by the byte it is packed in, worked out once for every byte.
std::array<uint8_t, 256> kindsByByte() {
    std::array<uint8_t, 256> kinds{};
    for (int bits = 0; bits < 256; ++bits) {
        const CoreBoard::Square square{static_cast<uint8_t>(bits)};
        const SquareType kind = square.kind();
        int set = 0;
        if (kind == SquareType::WHITE_CLOUD)
            set |= 1 << CLOUD;
        else if (kind != SquareType::NOTHING && kind != SquareType::BLACK_CLOUD)
            set |= 1 << OPEN;
        for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
            if (reacts(square, c)) set |= 1 << (REACTS + c);
            if (kind == SquareType::EXIT &&
                (square.color() == c || square.color() == CoreBoard::GRAY))
                set |= 1 << (EXIT + c);
        }
        kinds[static_cast<std::size_t>(bits)] = static_cast<uint8_t>(set);
    }
    return kinds;
}
const std::array<uint8_t, 256> KINDS_OF = kindsByByte();

// Eight bytes of eight bits turned about: bit k of byte i becomes bit i of byte k.
uint64_t transpose(uint64_t bytes) {
    uint64_t swap = (bytes ^ (bytes >> 7)) & 0x00AA00AA00AA00AAULL;
    bytes ^= swap ^ (swap << 7);
    swap = (bytes ^ (bytes >> 14)) & 0x0000CCCC0000CCCCULL;
    bytes ^= swap ^ (swap << 14);
    swap = (bytes ^ (bytes >> 28)) & 0x00000000F0F0F0F0ULL;
    bytes ^= swap ^ (swap << 28);
    return bytes;
}

// Eight words of eight bytes turned about: byte k of word w becomes byte w of word k. Swapping
// the corner blocks of a square of bytes turns it about, once its quarters are.
void transposeBytes(std::span<uint64_t, 8> words) {
    const auto swap = [&](std::size_t w, std::size_t apart, int shift, uint64_t keep) {
        const uint64_t bits = ((words[w] >> shift) ^ words[w + apart]) & keep;
        words[w] ^= bits << shift;
        words[w + apart] ^= bits;
    };
    for (const std::size_t w : {0, 1, 2, 3})
        swap(w, 4, 32, 0x00000000FFFFFFFFULL);
    for (const std::size_t w : {0, 1, 4, 5})
        swap(w, 2, 16, 0x0000FFFF0000FFFFULL);
    for (const std::size_t w : {0, 2, 4, 6})
        swap(w, 1, 8, 0x00FF00FF00FF00FFULL);
}

}  // namespace

// A byte of kinds for each place a set has room for, turned about eight places (a word) at a
// time into a byte of places for each kind, and the bytes of each eight words turned about into
// a half of the set of each kind, the low half from the first.
SquareKinds::SquareKinds(const CoreBoard& board) {
    static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
    constexpr std::size_t HALF = sizeof(uint64_t);
    std::array<uint8_t, sizeof(Bits) * 8> kinds{};
    for (int y = 0; y < CoreBoard::ROWS; ++y)
        for (int x = 0; x < CoreBoard::COLUMNS; ++x)
            kinds[static_cast<std::size_t>(place(x, y))] = KINDS_OF[board.square(x, y).bits];
    std::array<uint64_t, 2 * HALF> words;
    std::memcpy(words.data(), kinds.data(), sizeof words);
    for (std::size_t w = 0; w * 8 < PLACES; ++w)
        words[w] = transpose(words[w]);
    const std::span<uint64_t, 2 * HALF> all(words);
    transposeBytes(all.first<HALF>());
    transposeBytes(all.last<HALF>());
    const auto of = [&](int kind) {
        const auto k = static_cast<std::size_t>(kind);
        return Bits{words[HALF + k]} << 64 | words[k];
    };
    open = of(OPEN);
    clouds = of(CLOUD);
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        reacts[static_cast<std::size_t>(c)] = of(REACTS + c);
        exits[static_cast<std::size_t>(c)] = of(EXIT + c);
    }
}

}  // namespace squarebits
