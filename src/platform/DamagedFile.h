#pragma once

#include <optional>
#include <string>

namespace platform {

// A file of the player's that cannot be read as what it should be is never deleted: it is
// renamed beside itself, to the first free "<path>.damaged-<n>", and stays there for recovery.
class DamagedFile {
  public:
    DamagedFile() = delete;

    static constexpr int MAX_COPIES = 1000;

    // The path it has now; nothing, with the reason in why, when it could not be moved.
    static std::optional<std::string> setAside(const std::string& path, std::string& why);
};

}  // namespace platform
