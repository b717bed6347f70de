#pragma once

#include <string>
#include <string_view>

// A dumped JSON line with DEL and the C1 controls written as escapes, as the dump writes the
// other controls: raw, they would drive a terminal the line is shown on. The dump has already
// written every byte that is not UTF-8 as U+FFFD, so each C2 byte starts a character.
std::string escapeDeleteAndC1(std::string_view dumped);
