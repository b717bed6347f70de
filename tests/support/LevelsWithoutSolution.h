#pragma once

#include <vector>

// Built-in levels known to have no committed solution in src/levels/solutions. Every test that
// plays the committed solutions reads this one list, so a solution that lands is noticed by all.
// The final level ends in its scripted sequence, which the solver does not play yet.
inline const std::vector<int> LEVELS_WITHOUT_SOLUTION = {74};
