#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every byte but letters, digits, "-._~" and the bytes of `keep` as %XX, so that nothing in the
// text can change the address it is put into.
std::string percentEncode(std::string_view text, std::string_view keep = "");

}  // namespace platform
