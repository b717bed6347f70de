#include "platform/StandardOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace platform {

void guardStandardOutput() {
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return;
    // The read end of a pipe whose write end is closed: a write on it fails as on a closed
    // descriptor, with the same reason.
    int ends[2];
    if (::pipe(ends) != 0) return;
    ::dup2(ends[0], STDOUT_FILENO);
    for (const int end : ends) {
        if (end != STDOUT_FILENO) ::close(end);
    }
}

bool standardOutputWritten(const std::string& program) {
    static bool said = false;
    std::cout.flush();
    // A large write goes past the buffer at once: when it failed, the flush below has nothing
    // left to write and succeeds, and the reason is the one that write left.
    int reason = errno;
    if (std::fflush(stdout) != 0) {
        reason = errno;
    } else if (!std::ferror(stdout) && std::cout.good()) {
        return true;
    }
    if (!said) {
        said = true;
        std::cerr << program << ": cannot write standard output: "
                  << (reason != 0 ? std::strerror(reason) : "a write failed") << std::endl;
    }
    return false;
}

}  // namespace platform
