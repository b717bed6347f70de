#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The words of a command line that runs a program under strace, its rename number `rename`
// (counted from 1 on the thread the program started with, which makes every save: a save is a
// rename over the store) turned into what `inject` names in strace's own words ("signal=KILL",
// "error=EIO"). The program's words follow these; strace writes its own lines to log.
inline std::vector<std::string> atRename(const std::string& inject, int rename,
                                         const std::filesystem::path& log) {
    const std::string calls = "rename,renameat,renameat2";
    return {"strace", "-qq",
            "-o",     log.string(),
            "-e",     "trace=" + calls,
            "-e",     "inject=" + calls + ":" + inject + ":when=" + std::to_string(rename)};
}
