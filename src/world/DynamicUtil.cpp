/*
 * Reads fields of nlohmann JSON records, giving a default when the record is not an object or
 * lacks the field. getInt builds on toInt, and isSet builds on truthy.
 */
#include "world/DynamicUtil.h"

#include <climits>
#include <nlohmann/json.hpp>

nlohmann::json DynamicUtil::getDefault(const nlohmann::json& record, const std::string& name,
                                       const nlohmann::json& defaultValue) {
    if (!record.is_object()) return defaultValue;
    const auto found = record.find(name);
    // A present field that holds null comes back as null, not as the default.
    return found == record.end() ? defaultValue : *found;
}

bool DynamicUtil::has(const nlohmann::json& record, const std::string& name) {
    return record.is_object() && record.contains(name);
}

bool DynamicUtil::truthy(const nlohmann::json& value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    // Strings, arrays and objects all count as set, whatever they hold.
    return true;
}

bool DynamicUtil::isSet(const nlohmann::json& record, const std::string& name) {
    if (!record.is_object()) return false;
    const auto found = record.find(name);
    return found != record.end() && truthy(*found);
}

int DynamicUtil::toInt(const nlohmann::json& value, int defaultValue) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer()) {
        // Unsigned values are read separately, so a large one such as 3000000000 is clamped to
        // INT_MAX.
        if (value.is_number_unsigned()) {
            const auto u = value.get<unsigned long long>();
            return u > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(u);
        }
        const auto i = value.get<long long>();
        if (i > INT_MAX) return INT_MAX;
        if (i < INT_MIN) return INT_MIN;
        return static_cast<int>(i);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Only NaN fails d == d, and it gives the default.
        if (!(d == d)) return defaultValue;
        if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
        // The cast truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
        return static_cast<int>(d);
    }
    // Strings, null, arrays and objects give the default, so the string "5" is not read as 5.
    return defaultValue;
}

int DynamicUtil::getInt(const nlohmann::json& record, const std::string& name, int defaultValue) {
    if (!record.is_object()) return defaultValue;
    const auto found = record.find(name);
    return found == record.end() ? defaultValue : toInt(*found, defaultValue);
}
