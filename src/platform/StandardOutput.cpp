#include "platform/StandardOutput.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace platform {

namespace {

bool closed(int fd) {
    return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Puts on fd the read end of a pipe whose write end is closed: a read there finds the end at
// once, and a write fails as on a closed descriptor, with the same reason.
void takeWithDeadPipe(int fd) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    ::dup2(ends[0], fd);
    for (const int end : ends) {
        if (end != fd) ::close(end);
    }
}

// Does nothing: a write to a pipe whose reader went away then fails instead of ending the game.
// Ignoring the signal instead would pass on to the programs the game starts, some of which count
// on it to end a pipeline.
void onBrokenPipe(int) {}

}  // namespace

void guardStandardOutput() {
    if (closed(STDOUT_FILENO)) takeWithDeadPipe(STDOUT_FILENO);
}

void guardStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // A new descriptor takes the lowest free number, and those below fd are open by now.
        if (closed(fd) && ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) == -1)
            takeWithDeadPipe(fd);
    }
    struct sigaction action {};
    action.sa_handler = onBrokenPipe;
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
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
