#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// UTF-8 as text named outside the game holds it, stray bytes and all.
class Utf8 {
  public:
    Utf8() = delete;

    // What a stray or cut byte reads as.
    static constexpr uint32_t NO_CHARACTER = 0xfffd;

    // The character whose sequence starts at text[at], and the sequence's length. A stray or cut
    // byte, and the first byte of an overlong form, a surrogate or a code past U+10FFFF, reads
    // as NO_CHARACTER, one byte long: the bytes after it are then read on their own.
    static uint32_t decode(std::string_view text, std::size_t at, std::size_t& length);
};

}  // namespace platform
