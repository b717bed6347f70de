#pragma once

#include <string>

namespace platform {

// RFC 1321 digest of the bytes of a text, as 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& text);

}  // namespace platform
