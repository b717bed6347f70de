#include "platform/ShownText.h"

#include <algorithm>
#include <cstdint>

#include "platform/Utf8.h"

namespace platform {

namespace {

// The length of the valid UTF-8 sequence at text[at], or 0 for a stray, cut or overlong byte, a
// surrogate or a code past the last.
std::size_t validLength(std::string_view text, std::size_t at, uint32_t& ch) {
    static constexpr uint32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t length = 0;
    ch = Utf8::decode(text, at, length);
    const bool stray = ch == Utf8::NO_CHARACTER && length == 1;
    const bool surrogate = ch >= 0xd800 && ch <= 0xdfff;
    if (stray || surrogate || ch < LEAST[length] || ch > 0x10ffff) return 0;
    return length;
}

bool isControl(uint32_t ch) {
    return ch < 0x20 || (ch >= 0x7f && ch <= 0x9f);
}

// The text with each control character and stray byte replaced by instead (nothing when empty),
// cut to at most max characters.
std::string shown(std::string_view text, std::size_t max, std::string_view instead) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size() && chars < max;) {
        uint32_t ch = 0;
        const std::size_t length = validLength(text, at, ch);
        const std::string_view piece =
            length == 0 || isControl(ch) ? instead : text.substr(at, length);
        out += piece;
        chars += piece.empty() ? 0 : 1;
        at += std::max<std::size_t>(length, 1);
    }
    return out;
}

}  // namespace

std::string ShownText::masked(std::string_view text, std::size_t max) {
    return shown(text, max, "?");
}

std::string ShownText::traced(std::string_view text) {
    return masked(text, MAX_TRACE_CHARS);
}

std::string ShownText::printable(std::string_view text, std::size_t max) {
    return shown(text, max, "");
}

}  // namespace platform
