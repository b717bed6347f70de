#pragma once

#include <optional>
#include <string>

// The committed solutions of the built-in levels: one move list a level, in the solver's format,
// in a file named after the level's index ("07.txt").
class SolutionFiles {
  public:
    explicit SolutionFiles(std::string folder) : folder_(std::move(folder)) {}

    std::string pathOf(int level) const;
    // The file's text, or none when the level has no readable solution (why, if asked, then
    // says what is there instead). A pipe, a device or a file far longer than any move list is
    // refused at once rather than waited on or read without end.
    std::optional<std::string> read(int level, std::string* why = nullptr) const;

  private:
    std::string folder_;
};
