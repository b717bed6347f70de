#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// One event pattern of a scripted hint: a name and up to two whole numbers, such as
// ["touch", 4, 1] (something arrived at column 4, row 1) or ["time", 40] (the fortieth tenth of
// counted time).
class TooltipEvent {
  public:
    // A descriptor without a name string gets the empty name, which no event has; values that
    // are not numbers read as 0. Each is logged.
    explicit TooltipEvent(const nlohmann::json& descriptor);

    int y = 0;
    int x = 0;
    std::string name;
};
