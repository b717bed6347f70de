#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "levels/Levels.h"
#include "world/BoardMove.h"

// The hints page of the packaged site: every level of the list by chapter, with its written
// nudge and, behind a disclosure the player opens, the first moves of its committed solution.
class HintsPage {
  public:
    HintsPage() = delete;

    // Where the page lies in the repository, and the nudges it is made from.
    static constexpr const char* PAGE = "assets/web/games/wrenfold/hints/index.html";
    static constexpr const char* NUDGES = "src/levels/hint-nudges.txt";
    // A line of text for each of a hundred levels is a few pages; a file near this is not that.
    static constexpr std::size_t MOST_NUDGES_BYTES = 1024 * 1024;

    // How many moves of a solution of that length the page gives away: a start, never the
    // whole way.
    static int movesRevealed(int solutionLength);
    // A move as the player would say it: "Vud jumps right".
    static std::string describe(const BoardMove& move);
    // The page; one nudge and one solution for each level of the list.
    static std::string make(const Levels& levels, const std::vector<std::string>& nudges,
                            const std::vector<std::vector<BoardMove>>& solutions);

    struct Made {
        std::string page;
        // What kept the page from being made (a nudge or solution that cannot be read or used,
        // or a file that is not a readable file of a sane size in its place), or empty.
        std::string error;
    };
    // The page of the built-in levels, from the nudges and the solutions in a source tree.
    static Made fromSources(const std::string& sourceDir);
    // Puts the page at path (where its links lead) whole: written beside it and renamed over it,
    // so a full disk leaves the old page as it was. False, with the reason in why, when it could
    // not, or when what is there is not a regular file: a pipe, a folder or a device is no page.
    static bool write(const std::string& path, const std::string& page, std::string& why);
};
