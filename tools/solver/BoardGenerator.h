#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "world/LevelRecord.h"

// Makes level records (board rows, orbs, blocks, mode and flags) from a seed, the same record for
// the same seed and options.
//
// A puzzle board is one connected patch of breakable tiles in the characters' colours with an
// exit for each character, the shape of the story's boards. A mixed board throws in every element
// of the rules: every square kind and colour, orbs, blocks with and without light bombs, one to
// three characters, any special mode and the level flags, for comparing rule models.
class BoardGenerator {
  public:
    struct Puzzle {
        // Which characters play: any of 0 Vud, 1 Virovave, 2 Vuzeve.
        std::vector<int> characters{0, 1};
        int tiles = 20;
    };
    struct Mixed {
        int minCharacters = 1;
        // Chance of each level flag and of a special mode other than 0.
        double finalLevel = 0.08;
        double noAscend = 0.04;
        double cantSelect = 0.08;
        double swapHumans = 0.08;
        double specialMode = 0.5;
    };

    explicit BoardGenerator(uint64_t seed) : random_(seed) {}

    LevelRecord puzzle(const Puzzle& options);
    LevelRecord mixed(const Mixed& options);

  private:
    using Rows = std::vector<std::string>;
    int below(int bound);
    bool chance(double p);
    // A random square of the rows holding one of the letters, or false.
    bool pick(const Rows& rows, const std::string& letters, int& column, int& row);
    static LevelRecord record(const Rows& rows);
    void addBlocks(const Rows& rows, int count, nlohmann::json& crystals);

    std::mt19937_64 random_;
};
