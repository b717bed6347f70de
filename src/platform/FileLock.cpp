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

// Tries at a file that others keep removing before the lock is given up.
constexpr int MAX_ATTEMPTS = 5;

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
    outcome = Outcome::FAILED;
    // Not inherited: a program started from here (a browser) must not keep the lock alive.
    // Never waits to open: a pipe in the lock's place is refused like any other non-file.
    constexpr int FLAGS = O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        // Whether this copy made the file decides whether giving the lock up removes it.
        int fd = ::open(path.c_str(), FLAGS | O_CREAT | O_EXCL, 0644);
        const bool made = fd >= 0;
        if (!made && errno == EEXIST) fd = ::open(path.c_str(), FLAGS | O_CREAT, 0644);
        if (fd < 0) {
            why = std::strerror(errno);
            return nullptr;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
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
        // A copy that gave its lock up with the file may have removed it after it was opened
        // here: a lock on a file no longer at the path keeps no one out, so the one now there
        // is taken instead.
        struct stat now {};
        if (::stat(path.c_str(), &now) == 0 && now.st_dev == info.st_dev &&
            now.st_ino == info.st_ino) {
            std::shared_ptr<FileLock> lock(new FileLock(fd, path, made));
            locks[path] = lock;
            outcome = Outcome::TAKEN;
            return lock;
        }
        ::close(fd);
    }
    why = "its file kept being removed";
    return nullptr;
}

void FileLock::giveUpAndRemove(std::shared_ptr<FileLock>& lock) {
    // Removed while still held, so that no copy takes it in between.
    if (lock && lock.use_count() == 1 && lock->made_) ::unlink(lock->path_.c_str());
    lock.reset();
}

FileLock::~FileLock() {
    ::close(fd_);
}

}  // namespace platform
