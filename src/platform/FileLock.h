#pragma once

#include <memory>
#include <string>

namespace platform {

// An exclusive advisory lock (flock) on a file, kept while this object lives. Within the process
// every holder of one path shares the one lock, so only another process is refused. The file
// stays on disk: removing it would let two processes lock two different files of one name.
class FileLock {
  public:
    enum class Outcome { TAKEN, HELD_ELSEWHERE, FAILED };

    // The lock on path (the file is created if needed). nullptr when another process holds it
    // (HELD_ELSEWHERE) or the file cannot be opened or locked (FAILED, with the reason in why).
    static std::shared_ptr<FileLock> take(const std::string& path, Outcome& outcome,
                                          std::string& why);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    explicit FileLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace platform
