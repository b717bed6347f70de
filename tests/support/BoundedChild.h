#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Runs a piece of code in a forked child of the test, with little memory and a time limit, and
// hands back the text it returns. Code that would block on a file or read one without end then
// fails its test instead of hanging the run or filling the machine's memory.
struct BoundedChild {
    // Whether the child returned a text in time; output is that text.
    bool finished = false;
    std::string output;

    static BoundedChild run(const std::function<std::string()>& body, int seconds = 10);
};

// A process id that no process has any longer: a child's, once it has ended and been reaped.
pid_t endedProcess();

// Things that are not a readable file of their own, made where a file of the game belongs.
struct NotAFile {
    const char* what;
    // Makes it at the path; false when it could not be made.
    std::function<bool(const std::filesystem::path&)> make;
    // Part of the reason the game gives for refusing it.
    const char* reason;
};

// A pipe, a folder and a file of the given size that is only holes; run as root, also a link to a
// device node and a device node, both made inside the test's own temporary folders.
std::vector<NotAFile> notFiles(std::uintmax_t oversizedBytes);

// Makes each of notFiles(oversizedBytes) at path in turn and checks that load, run in a bounded
// child, finishes and returns a text that holds the thing's reason; the thing goes afterwards.
void expectEachRefusedAtOnce(const std::filesystem::path& path, std::uintmax_t oversizedBytes,
                             const std::function<std::string()>& load);
