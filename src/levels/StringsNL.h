#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The Dutch language table: each field names a text by its English wording (or a key word)
// and holds its translation.
class StringsNL {
  public:
    StringsNL() = delete;

    static const std::string langName;
    static const nlohmann::json data;
};
