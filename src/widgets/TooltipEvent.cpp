/*
 * Parses one event pattern from a JSON array. Element 0 must be a string and becomes the name.
 * Elements 1 and 2 become x and y through value(), which gives 0 for a missing or non-numeric
 * element and logs only the non-numeric case.
 */
#include "widgets/TooltipEvent.h"

#include <nlohmann/json.hpp>

#include "framework/Velm.h"
#include "world/DynamicUtil.h"

namespace {

// ["time", 40] has size 2, so asking for index 2 (y) gives 0 without any log.
int value(const nlohmann::json& descriptor, size_t index) {
    if (descriptor.size() <= index) return 0;
    const nlohmann::json& element = descriptor[index];
    if (!element.is_number()) {
        velm::Velm::log("### tooltip event value " + element.dump() + " is not a number");
        return 0;
    }
    return DynamicUtil::toInt(element, 0);
}

}  // namespace

TooltipEvent::TooltipEvent(const nlohmann::json& descriptor) {
    if (!descriptor.is_array() || descriptor.empty() || !descriptor[0].is_string()) {
        velm::Velm::log("### tooltip event " + descriptor.dump() + " has no name");
        return;
    }
    name = descriptor[0].get<std::string>();
    x = value(descriptor, 1);
    y = value(descriptor, 2);
}
