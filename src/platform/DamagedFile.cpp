/*
 * Tries "<path>.damaged-1" up to "<path>.damaged-MAX_COPIES" in order and renames the file to the
 * first name that does not exist.
 */
#include "platform/DamagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

std::optional<std::string> DamagedFile::setAside(const std::string& path, std::string& why) {
    for (int n = 1; n <= MAX_COPIES; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        // A name whose existence cannot be checked is skipped rather than risked.
        if (std::filesystem::exists(aside, ec) || ec) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
        why = "cannot move it to " + aside + ": " + std::strerror(errno);
        return std::nullopt;
    }
    why = "too many damaged copies already";
    return std::nullopt;
}

}  // namespace platform
