#include "solver/Quote.h"

namespace {

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// The controls from 0x80 to 0x9F, as UTF-8 writes them: 0xC2, then 0x80 to 0x9F.
bool isWideControl(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           (static_cast<unsigned char>(text[at + 1]) & 0xE0) == 0x80;
}

}  // namespace

std::string shown(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isWideControl(text, i)) {
            out += '?';
            ++i;
        } else {
            out += isControl(static_cast<unsigned char>(text[i])) ? '?' : text[i];
        }
    }
    return out;
}

std::string quote(std::string_view text) {
    constexpr std::size_t LONGEST = 40;
    if (text.size() <= LONGEST) return "\"" + shown(text) + "\"";
    return "\"" + shown(text.substr(0, LONGEST - 3)) + "...\"";
}
