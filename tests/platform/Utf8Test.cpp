#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Utf8;

constexpr uint32_t STRAY = Utf8::NO_CHARACTER;

// Each character of the text read in turn, with its length.
std::vector<std::pair<uint32_t, std::size_t>> decoded(const std::string& text) {
    std::vector<std::pair<uint32_t, std::size_t>> read;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const uint32_t ch = Utf8::decode(text, at, length);
        read.emplace_back(ch, length);
        at += length;
    }
    return read;
}

// One spelling per character: an overlong form, a surrogate or a code past the last is no
// character, so that nothing reading its bytes one by one takes it for one.
TEST(Utf8, EachValidSequenceIsOneCharacterAndAnyOtherByteIsAStrayOne) {
    const struct {
        std::string text;
        std::vector<std::pair<uint32_t, std::size_t>> read;
    } cases[] = {
        {"a\x7f", {{'a', 1}, {0x7f, 1}}},
        {"\xc2\x80\xdf\xbf", {{0x80, 2}, {0x7ff, 2}}},
        {"\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80", {{0x800, 3}, {0xd7ff, 3}, {0xe000, 3}}},
        {"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", {{0x10000, 4}, {0x10ffff, 4}}},
        // A real U+FFFD is three bytes long; a stray byte is one.
        {"\xef\xbf\xbd", {{0xfffd, 3}}},
        {"\xff\xe2\x82", {{STRAY, 1}, {STRAY, 1}, {STRAY, 1}}},
        // Overlong forms: the right-to-left override, NUL, DEL and '/'.
        {"\xf0\x82\x80\xae", {{STRAY, 1}, {STRAY, 1}, {STRAY, 1}, {STRAY, 1}}},
        {"\xc0\x80\xc1\xbf", {{STRAY, 1}, {STRAY, 1}, {STRAY, 1}, {STRAY, 1}}},
        {"\xe0\x80\xaf", {{STRAY, 1}, {STRAY, 1}, {STRAY, 1}}},
        // Surrogates, and a code past U+10FFFF.
        {"\xed\xa0\x80\xed\xbf\xbf",
         {{STRAY, 1}, {STRAY, 1}, {STRAY, 1}, {STRAY, 1}, {STRAY, 1}, {STRAY, 1}}},
        {"\xf4\x90\x80\x80", {{STRAY, 1}, {STRAY, 1}, {STRAY, 1}, {STRAY, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(c.text), c.read) << testing::PrintToString(c.text);
}

}  // namespace
