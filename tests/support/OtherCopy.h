#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

// Holds a store's lock as another copy of the game would, until it goes. An open file of its own
// is all it takes: the lock belongs to the open file, not to the process.
class OtherCopy {
  public:
    explicit OtherCopy(const std::filesystem::path& store)
        : fd_(::open((store.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)),
          locked_(fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) {}
    ~OtherCopy() {
        if (fd_ >= 0) ::close(fd_);
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool holdsTheLock() const { return locked_; }

  private:
    int fd_;
    bool locked_;
};
