#pragma once

#include <optional>
#include <string>
#include <vector>

// What the game was started with: a level code to play, or to open in the puzzle editor; or a
// request that ends before the game starts.
struct LaunchOptions {
    enum class Start { GAME, HELP, BAD_USAGE };

    std::optional<std::string> levelCode;
    bool edit = false;
    Start start = Start::GAME;

    bool operator==(const LaunchOptions&) const = default;
};

// Reads the command line: "--level CODE" plays the code as a custom level, "--edit" with it
// opens the code in the editor instead, "--help" asks for the usage. An argument it does not
// know, "--level" without a code (or followed by an option), "--level" given twice or "--edit"
// without "--level" is reported on standard error and the game does not start.
class CommandLine {
  public:
    CommandLine() = delete;

    static constexpr const char* USAGE = "usage: wrenfold [--level CODE [--edit]] [--help]";
    static constexpr const char* OPTIONS =
        "  --level CODE  play a shared level code\n"
        "  --edit        open the level code in the puzzle editor instead\n"
        "  --help        show this and exit\n";
    static constexpr int BAD_USAGE_STATUS = 2;
    static constexpr int NOT_WRITTEN_STATUS = 1;

    // The arguments after the program's name.
    static LaunchOptions parse(const std::vector<std::string>& args);
    static LaunchOptions parse(int argc, const char* const* argv);
    // The exit status when the options end the program before the game starts: the usage with the
    // options on standard output and 0 (NOT_WRITTEN_STATUS when standard output does not take
    // them), or the usage on standard error and BAD_USAGE_STATUS. Nothing when the game starts.
    static std::optional<int> exitBeforeStart(const LaunchOptions& options);
};
