#pragma once

#include <optional>
#include <string>
#include <vector>

// What the game was started with: a level code to play, or to open in the puzzle editor.
struct LaunchOptions {
    std::optional<std::string> levelCode;
    bool edit = false;

    bool operator==(const LaunchOptions&) const = default;
};

// Reads the command line: "--level CODE" plays the code as a custom level, "--edit" with it
// opens the code in the editor instead. Anything else is reported on standard error and left
// out; the game starts all the same.
class CommandLine {
  public:
    CommandLine() = delete;

    static constexpr const char* USAGE = "usage: wrenfold [--level CODE [--edit]]";

    // The arguments after the program's name.
    static LaunchOptions parse(const std::vector<std::string>& args);
    static LaunchOptions parse(int argc, const char* const* argv);
};
