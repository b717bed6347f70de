#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Reading what a descriptor gives until its end, never more than a limit: a source that gives
// without end (a device, a file that keeps growing) is stopped at the limit instead of filling
// memory.
class BoundedRead {
  public:
    BoundedRead() = delete;

    // What fd gives until its end, cut at limit bytes; nothing, with the reason in why, when a
    // read fails. A pipe or a terminal is waited on, even one another process left non-blocking.
    static std::optional<std::string> upTo(int fd, std::size_t limit, std::string& why);
};

}  // namespace platform
