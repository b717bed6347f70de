#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Reads JSON that comes from outside the program (files on disk, pasted text). Nesting is
// limited: a value nested deeper than any record of ours is refused as damaged, because copying,
// comparing or writing such a value recurses once per level and would run out of stack.
class JsonReader {
  public:
    // Far deeper than any record the game keeps, far shallower than the stack allows.
    static constexpr int MAX_DEPTH = 256;

    // The value of the text; nothing, with the reason in why, for a text that is not JSON, holds
    // a number no double can hold, or nests arrays and objects more than MAX_DEPTH deep.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& why);
};

}  // namespace platform
