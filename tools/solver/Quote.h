#pragma once

#include <string>
#include <string_view>

// A word from outside in double quotes for a message, cut short when it is long, so that a
// stray paste cannot flood the terminal.
inline std::string quote(std::string_view text) {
    constexpr std::size_t LONGEST = 40;
    if (text.size() <= LONGEST) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, LONGEST - 3)) + "...\"";
}
