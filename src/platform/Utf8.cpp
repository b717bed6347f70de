#include "platform/Utf8.h"

namespace platform {

uint32_t Utf8::decode(std::string_view text, std::size_t at, std::size_t& length) {
    // The least character each length holds: one written in more bytes than it needs is another
    // spelling of it, one that a check of the bytes (for a control, say) would miss.
    static constexpr uint32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[at]);
    length = 1;
    if (lead < 0x80) return lead;
    const std::size_t n = (lead >> 5) == 0x6    ? 2
                          : (lead >> 4) == 0xe  ? 3
                          : (lead >> 3) == 0x1e ? 4
                                                : 0;
    if (n == 0 || at + n > text.size()) return NO_CHARACTER;
    uint32_t ch = lead & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xc0) != 0x80) return NO_CHARACTER;
        ch = (ch << 6) | (next & 0x3f);
    }
    const bool surrogate = ch >= 0xd800 && ch <= 0xdfff;
    if (ch < LEAST[n] || surrogate || ch > 0x10ffff) return NO_CHARACTER;
    length = n;
    return ch;
}

}  // namespace platform
