#pragma once

#include <vector>

// Built-in levels known to have no committed solution in src/levels/solutions. Every test that
// plays the committed solutions reads this one list, so a solution that lands is noticed by all.
inline const std::vector<int> LEVELS_WITHOUT_SOLUTION = {};
