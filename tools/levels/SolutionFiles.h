#pragma once

#include <optional>
#include <string>

// The committed solutions of the built-in levels: one move list a level, in the solver's format,
// in a file named after the level's index ("07.txt").
class SolutionFiles {
  public:
    explicit SolutionFiles(std::string folder) : folder_(std::move(folder)) {}

    std::string pathOf(int level) const;
    // The file's text, or none when the level has no readable solution.
    std::optional<std::string> read(int level) const;

  private:
    std::string folder_;
};
