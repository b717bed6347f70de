/*
 * Looks up the running user's passwd record with getpwuid_r and returns its home folder, or empty.
 */
#include "platform/UserHome.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

std::string userRecordHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no size to suggest, and the search then starts at 4096 bytes.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    passwd record{};
    passwd* found = nullptr;
    int error = 0;
    // A record longer than the suggested size asks for a larger buffer.
    while ((error = ::getpwuid_r(::getuid(), &record, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    // A lookup still short of room once the buffer has reached 1 MiB also returns empty.
    if (error != 0 || !found || !found->pw_dir || found->pw_dir[0] != '/') return "";
    return found->pw_dir;
}

}  // namespace platform
