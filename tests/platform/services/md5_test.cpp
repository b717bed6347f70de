/*
 * Checks platform::md5Hex against known lower-case hex digests. The inputs include an embedded
 * zero byte and multi-byte UTF-8, so every byte of the text must be hashed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Md5.h"

namespace {

// The text is a std::string rather than a C string, so an embedded zero is kept.
struct Case {
    std::string text;
    const char* digest;
};

TEST(Md5, MatchesReferenceDigests) {
    using namespace std::string_literals;
    // The s suffix makes "a\0b" a three-byte string; without it the text would end at the zero.
    const Case cases[] = {
        // The test suite of RFC 1321.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Every byte counts: an embedded zero and multi-byte UTF-8.
        {"a\0b"s, "70350f6027bce3713f6b76473084309b"},
        {"Spiel \xc3\xbc"
         "ber",
         "b14678b748593da66efd4f62c9f35d38"},
    };
    for (const auto& c : cases) {
        // Only the length is printed, since the text may hold unprintable bytes.
        EXPECT_EQ(platform::md5Hex(c.text), c.digest) << "text of " << c.text.size() << " bytes";
    }
}

}  // namespace
