#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// Reading named fields of loose records (level, tooltip and story records).
class DynamicUtil {
  public:
    DynamicUtil() = delete;

    // The field's value, also when it holds null; the default when the record is not an object
    // or lacks the field.
    static nlohmann::json getDefault(const nlohmann::json& record, const std::string& name,
                                     const nlohmann::json& defaultValue);
    static bool has(const nlohmann::json& record, const std::string& name);
    // A flag: present and neither null, false nor 0.
    static bool isSet(const nlohmann::json& record, const std::string& name);
    // A value as an integer: numbers are truncated and kept within the int range, true is 1,
    // anything else gives the default.
    static int toInt(const nlohmann::json& value, int defaultValue);
    static int getInt(const nlohmann::json& record, const std::string& name, int defaultValue);
    // Whether a value counts as a set flag: neither null, false nor 0.
    static bool truthy(const nlohmann::json& value);
};
