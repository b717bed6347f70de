/*
 * parse reads the arguments from left to right. The first bad argument, or a help request, sets
 * start and returns at once, so the arguments after it are never looked at. The rule that --edit
 * needs --level is checked only after the loop, so the two may come in either order.
 * exitBeforeStart turns the resulting start value into output and an exit status, or into nothing
 * when the game should start.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/StandardOutput.h"
#include "platform/System.h"

namespace {

// At most 40 characters of an unknown argument are echoed back.
constexpr std::size_t SHOWN_LENGTH = 40;

// An argument as it may be echoed: printable characters only, and not too many of them.
std::string shown(const std::string& arg) {
    // A 50-character argument keeps its first 40 characters and gains "...". Each non-printable
    // byte becomes '?'.
    std::string text = arg.substr(0, SHOWN_LENGTH);
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return !std::isprint(static_cast<unsigned char>(c)); }, '?');
    return arg.size() > SHOWN_LENGTH ? text + "..." : text;
}

// A level code starts with its tag, never with a dash: an argument that does starts an option,
// and taking it as the code would drop the option and open a code no one gave.
bool isOption(const std::string& arg) {
    // An empty argument is not an option, so "--level" followed by "" is accepted as the level
    // code.
    return !arg.empty() && arg.front() == '-';
}

}  // namespace

LaunchOptions CommandLine::parse(const std::vector<std::string>& args) {
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--edit") {
            options.edit = true;
        } else if (arg == "--level" && options.levelCode) {
            platform::warn("wrenfold: --level is given twice; the game opens one level code");
            options.start = LaunchOptions::Start::BAD_USAGE;
            return options;
        } else if (arg == "--level" && i + 1 < args.size() && !isOption(args[i + 1])) {
            options.levelCode = args[++i];
        } else if (arg == "--level") {
            platform::warn("wrenfold: --level needs a level code");
            options.start = LaunchOptions::Start::BAD_USAGE;
            return options;
        } else if (arg == "--help" || arg == "-h") {
            options.start = LaunchOptions::Start::HELP;
            return options;
        } else {
            platform::warn("wrenfold: unknown argument \"" + shown(arg) + "\"");
            options.start = LaunchOptions::Start::BAD_USAGE;
            return options;
        }
    }
    if (options.edit && !options.levelCode) {
        platform::warn("wrenfold: --edit opens the code given with --level");
        options.start = LaunchOptions::Start::BAD_USAGE;
    }
    return options;
}

LaunchOptions CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

std::optional<int> CommandLine::exitBeforeStart(const LaunchOptions& options) {
    switch (options.start) {
        case LaunchOptions::Start::GAME:
            return std::nullopt;
        case LaunchOptions::Start::HELP:
            std::cout << USAGE << '\n' << OPTIONS;
            // Output goes to standard output without endl, so standardOutputWritten decides
            // whether the text was delivered.
            return platform::standardOutputWritten("wrenfold") ? 0 : NOT_WRITTEN_STATUS;
        case LaunchOptions::Start::BAD_USAGE:
            std::cerr << USAGE << std::endl;
            return BAD_USAGE_STATUS;
    }
    // Reached only when start holds a value outside the three enumerators.
    return std::nullopt;
}
