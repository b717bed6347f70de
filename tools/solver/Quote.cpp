#include "solver/Quote.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace {

// The C0 and C1 controls and DEL.
bool isControl(uint32_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

// Whether the `length` bytes read as `ch` are valid UTF-8. A stray or cut byte, a longer form than
// the character needs, a surrogate half and a value past the last character are not: other
// readers, a terminal in an 8-bit locale among them, take them otherwise.
bool isCharacter(uint32_t ch, std::size_t length) {
    constexpr uint32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    constexpr uint32_t MOST[] = {0, 0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
    return ch >= LEAST[length] && ch <= MOST[length] && (ch < 0xD800 || ch > 0xDFFF);
}

}  // namespace

std::string shown(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const uint32_t ch = platform::Utf8::decode(text, at, length);
        if (!isCharacter(ch, length)) {
            out += '?';
            length = 1;
        } else if (isControl(ch)) {
            out += '?';
        } else {
            out += text.substr(at, length);
        }
    }
    return out;
}

std::string quote(std::string_view text) {
    constexpr std::size_t LONGEST = 40;
    if (text.size() <= LONGEST) return "\"" + shown(text) + "\"";
    return "\"" + shown(text.substr(0, LONGEST - 3)) + "...\"";
}
