#include "levels/JsonLine.h"

#include <cstddef>

std::string escapeDeleteAndC1(std::string_view dumped) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(dumped.size());
    for (std::size_t at = 0; at < dumped.size(); ++at) {
        const auto byte = static_cast<unsigned char>(dumped[at]);
        const auto next = at + 1 < dumped.size() ? static_cast<unsigned char>(dumped[at + 1]) : 0u;
        if (byte == 0x7f || (byte == 0xc2 && next >= 0x80 && next <= 0x9f)) {
            const unsigned control = byte == 0x7f ? byte : next;
            out += "\\u00";
            out += HEX[control >> 4];
            out += HEX[control & 0xf];
            if (byte == 0xc2) ++at;
        } else {
            out += dumped[at];
        }
    }
    return out;
}
