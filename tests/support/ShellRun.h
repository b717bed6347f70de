#pragma once

#include <string>

// How a command line ended: its exit status (-1 when it did not exit by itself) and its two
// output streams together.
struct Finished {
    int status;
    std::string output;
};

// Runs a command line that the test built itself (its arguments quoted) through the shell and
// reads everything it prints.
Finished runShell(std::string command);
