#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The German language table: each field names a text by its English wording (or a key word)
// and holds its translation.
class StringsDE {
  public:
    StringsDE() = delete;

    static const std::string langName;
    static const nlohmann::json data;
};
