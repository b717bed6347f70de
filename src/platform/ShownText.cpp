#include "platform/ShownText.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace platform {

namespace {

bool isControl(uint32_t ch) {
    return ch < 0x20 || (ch >= 0x7f && ch <= 0x9f);
}

// The text with each control character and stray byte replaced by instead (nothing when empty),
// cut to at most max characters.
std::string shown(std::string_view text, std::size_t max, std::string_view instead) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size() && chars < max;) {
        std::size_t length = 1;
        const uint32_t ch = Utf8::decode(text, at, length);
        const bool stray = ch == Utf8::NO_CHARACTER && length == 1;
        const std::string_view piece = stray || isControl(ch) ? instead : text.substr(at, length);
        out += piece;
        chars += piece.empty() ? 0 : 1;
        at += length;
    }
    return out;
}

// A break of line or paragraph that is no control character.
bool isSeparator(uint32_t ch) {
    return ch == 0x2028 || ch == 0x2029;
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

std::string ShownText::inLine(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const uint32_t ch = Utf8::decode(text, at, length);
        if (isControl(ch) || isSeparator(ch)) {
            out += MARK;
        } else {
            out.append(text, at, length);
        }
        at += length;
    }
    return out;
}

}  // namespace platform
