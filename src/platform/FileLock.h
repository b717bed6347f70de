#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform {

// An exclusive advisory lock (flock) on a file, kept while this object lives. Within the process
// every holder of one path shares the one lock, so only another process is refused. The file
// stays on disk, except one given up with the file it made (over a store that is refused): it is
// removed while still held, and a process that opened it meanwhile finds, once it holds the
// lock, that the path names another file, and locks that one instead.
class FileLock {
  public:
    enum class Outcome { TAKEN, HELD_ELSEWHERE, FAILED };

    // The lock on path (the file is created if needed). nullptr when another process holds it
    // (HELD_ELSEWHERE) or the file cannot be opened or locked (FAILED, with the reason in why).
    static std::shared_ptr<FileLock> take(const std::string& path, Outcome& outcome,
                                          std::string& why);
    // Gives the lock up, removing its file when taking it made the file and no other holder in
    // this process shares it; lock is empty afterwards.
    static void giveUpAndRemove(std::shared_ptr<FileLock>& lock);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    FileLock(int fd, std::string path, bool made) : fd_(fd), path_(std::move(path)), made_(made) {}

    int fd_;
    std::string path_;
    bool made_;
};

}  // namespace platform
