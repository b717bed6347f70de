/*
 * Plays generated boards through both the rule core and the game using Differential, and fails on
 * the first board where they disagree, reporting a shrunk smallest trial. It then checks from the
 * accumulated tally that every counted rule fired at least once.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/core/game/Differential.h"

namespace {

// Boards and moves a run compares; WF_CORE_DIFF_BOARDS asks for more (a long soak by hand).
int boardCount() {
    const char* text = std::getenv("WF_CORE_DIFF_BOARDS");
    // atoi gives 0 for text that is not a number, so an unset, zero, negative or unreadable value
    // falls back to 2000.
    const int asked = text ? std::atoi(text) : 0;
    return asked > 0 ? asked : 2000;
}
constexpr int MOVES_PER_BOARD = 24;

TEST(CoreDifferential, GeneratedBoardsPlayAlikeInTheCoreAndTheGame) {
    Differential differential;
    const int boards = boardCount();
    // Seeds run from 1 to the board count, so the board number in a failure is also the seed to
    // rerun.
    for (int seed = 1; seed <= boards; ++seed) {
        Differential::Trial trial;
        const std::string difference =
            differential.runRandom(static_cast<uint64_t>(seed), MOVES_PER_BOARD, trial);
        if (difference.empty()) continue;
        // Shrinking runs only after a difference is found. The smallest trial is then run again
        // and its result is appended to the message.
        const Differential::Trial smallest = differential.shrink(trial);
        FAIL() << "board " << seed << " differs " << difference << "\nsmallest case:\n"
               << Differential::describe(smallest) << differential.run(smallest);
    }
    // The boards must have tried every rule, or agreeing proves little.
    const CoreRules::Tally& tally = differential.tally();
    const std::pair<const char*, int64_t> tried[] = {
        {"cracks", tally.cracks},
        {"crumbles", tally.crumbles},
        {"colorized squares", tally.colorized},
        {"light bombs", tally.bombs},
        {"cloud pops", tally.pops},
        {"holes filled", tally.holesFilled},
        {"blocks sliding over clouds", tally.cloudSlides},
        {"ice slides", tally.iceSlides},
        {"jumps", tally.jumps},
        {"diagonal steps", tally.diagonals},
        {"mirrored steps", tally.mirrored},
        {"orbs taken", tally.orbsTaken},
        {"orbs handed over", tally.orbsHandedOver},
        {"final level blocks placed", tally.finalBlocksPlaced},
        {"final level fades", tally.finalFades},
        {"chapter ends", tally.chapterEnds},
        {"solves", tally.solves},
    };
    // A zero count means the generated boards never exercised that rule.
    for (const auto& [what, count] : tried)
        EXPECT_GT(count, 0) << what;
}

}  // namespace
