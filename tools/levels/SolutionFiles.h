#pragma once

#include <optional>
#include <string>
#include <vector>

#include "world/BoardMove.h"

// The committed solutions of the built-in levels: one move list a level, in the solver's format,
// in a file named after the level's index ("07.txt").
class SolutionFiles {
  public:
    explicit SolutionFiles(std::string folder) : folder_(std::move(folder)) {}

    std::string pathOf(int level) const;
    // The file's text, or none when the level has no readable solution (why, if asked, then
    // says what is there instead, and *missing whether there is no file at all). A pipe, a
    // device or a file far longer than any move list is refused at once rather than waited on
    // or read without end.
    std::optional<std::string> read(int level, std::string* why = nullptr,
                                    bool* missing = nullptr) const;
    // The file's moves, or none, with the reason in why, when it cannot be read (as read), has
    // a bad line or holds no move: no level is won without moving.
    std::optional<std::vector<BoardMove>> moves(int level, std::string& why,
                                                bool* missing = nullptr) const;

  private:
    std::string folder_;
};
