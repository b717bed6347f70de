#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads that share out bands of work, for drawing large pictures in software: each band
// is run once, and run() returns when every band is done. The threads start on first use and
// stop when the program ends.
class ParallelRows {
  public:
    static ParallelRows& instance();

    ParallelRows(const ParallelRows&) = delete;
    ParallelRows& operator=(const ParallelRows&) = delete;
    ~ParallelRows();

    // Threads that take part, the calling one included.
    int threads() const { return int(workers_.size()) + 1; }
    // Calls job(band) for every band in [0, bands), on the workers and on this thread.
    void run(int bands, const std::function<void(int)>& job);

  private:
    ParallelRows();
    void work();
    // Takes bands until none is left; true when this call finished the last one.
    bool takeBands(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(int)>* job_ = nullptr;
    int bands_ = 0;
    int next_ = 0;
    int done_ = 0;
    uint64_t round_ = 0;
    bool quit_ = false;
};

}  // namespace platform
