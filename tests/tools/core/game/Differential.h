#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "solver/core/CoreMove.h"
#include "solver/core/CoreRules.h"
#include "tools/core/game/EngineBoard.h"
#include "world/LevelRecord.h"

// Plays boards through the rule core and through the game side by side and says where they part.
class Differential {
  public:
    struct Trial {
        LevelRecord level;
        std::vector<CoreMove> moves;
    };

    // A mixed board from the seed and up to `moves` random moves (chosen among the characters
    // that may be played at each point); the moves are recorded in the trial. Empty when both
    // agree after every move, else the first difference.
    std::string runRandom(uint64_t seed, int moves, Trial& trial);
    // Replays a trial; empty when both agree after every move.
    std::string run(const Trial& trial);
    // The smallest trial found that still shows a difference: moves dropped, squares turned into
    // holes, orbs and blocks removed, flags cleared, one at a time while the difference stays.
    Trial shrink(Trial trial);
    static std::string describe(const Trial& trial);
    // What differs between the game's board and the core's, or empty.
    static std::string differences(const CoreBoard& game, const CoreBoard& core);
    // The rules the core has applied over every board played so far.
    const CoreRules::Tally& tally() const { return rules_.tally(); }

  private:
    std::string play(const Trial& trial, uint64_t seed, int randomMoves,
                     std::vector<CoreMove>* chosen);

    EngineBoard engine_;
    CoreRules rules_;
};
