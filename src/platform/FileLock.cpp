#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace platform {

namespace {

std::map<std::string, std::weak_ptr<FileLock>>& locksHere() {
    static std::map<std::string, std::weak_ptr<FileLock>> locks;
    return locks;
}

}  // namespace

std::shared_ptr<FileLock> FileLock::take(const std::string& path, Outcome& outcome,
                                         std::string& why) {
    auto& locks = locksHere();
    if (auto held = locks[path].lock()) {
        outcome = Outcome::TAKEN;
        return held;
    }
    // Not inherited: a program started from here (a browser) must not keep the lock alive.
    // Never waits to open: a pipe in the lock's place is refused like any other non-file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        outcome = Outcome::FAILED;
        why = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        outcome = Outcome::FAILED;
        why = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        outcome = errno == EWOULDBLOCK ? Outcome::HELD_ELSEWHERE : Outcome::FAILED;
        why = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    std::shared_ptr<FileLock> lock(new FileLock(fd));
    locks[path] = lock;
    outcome = Outcome::TAKEN;
    return lock;
}

FileLock::~FileLock() {
    ::close(fd_);
}

}  // namespace platform
