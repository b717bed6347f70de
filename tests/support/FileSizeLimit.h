#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <iostream>

// While it lives, this process cannot make a file larger than the limit: a write beyond it fails
// ("File too large") as a write to a full disk does ("No space left on device"), for the
// superuser too, and without a file system of its own. Output captured into a file meanwhile is
// cut short too, so capture none; standard output and error into files are taken up again after.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Refused writes would otherwise end the process.
        savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedSignal_);
        std::cout.clear();
        std::cerr.clear();
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

  private:
    rlimit saved_{};
    sighandler_t savedSignal_ = SIG_DFL;
    bool active_ = false;
};
