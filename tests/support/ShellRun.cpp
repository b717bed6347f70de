/*
 * Runs a command line through the shell with popen and returns its exit status together with
 * everything it printed on either stream.
 */
#include "support/ShellRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

Finished runShell(std::string command) {
    // Sends standard error into the same pipe as standard output.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 256> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
