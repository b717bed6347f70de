#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Opening a file the game reads without ever waiting on it: a pipe, a device, a folder or a
// socket in a file's place is refused at once instead of blocking the game or feeding it
// without end, and a file over the caller's size limit is refused before it is read.
class RegularFile {
  public:
    enum class Outcome { OPENED, MISSING, REFUSED };

    // A descriptor of the regular file at path (links followed) of at most maxBytes, in blocking
    // mode for reading; -1 otherwise, with the outcome and the reason in why.
    static int open(const std::string& path, std::size_t maxBytes, Outcome& outcome,
                    std::string& why);
    // The whole file, under the same conditions as open.
    static std::optional<std::string> read(const std::string& path, std::size_t maxBytes,
                                           Outcome& outcome, std::string& why);
};

}  // namespace platform
