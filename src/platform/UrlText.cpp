/*
 * Percent-encodes text one byte at a time: ASCII letters, digits, "-._~" and any byte listed in
 * keep pass through unchanged, and every other byte becomes "%" and two uppercase hex digits.
 */
#include "platform/UrlText.h"

#include <cctype>

namespace platform {

std::string percentEncode(std::string_view text, std::string_view keep) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || keep.find(c) != std::string_view::npos) {
            out += c;
            continue;
        }
        out += '%';
        // The high four bits come first, then the low four: the byte 0x2F gives "%2F".
        out += HEX[byte >> 4];
        out += HEX[byte & 0xF];
    }
    return out;
}

}  // namespace platform
