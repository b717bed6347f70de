/*
 * Runs one job over numbered bands on a fixed pool of helper threads plus the caller. run
 * publishes the job under the mutex and bumps a round counter, which wakes the helpers. Every
 * thread then claims bands from a shared counter until none remain. The thread that finishes the
 * last band wakes the caller, which waits for it before clearing the job.
 */
#include "platform/ParallelRows.h"

#include <algorithm>

namespace platform {

namespace {
constexpr unsigned MAX_THREADS = 8;
}  // namespace

ParallelRows& ParallelRows::instance() {
    static ParallelRows rows;
    return rows;
}

ParallelRows::ParallelRows() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // This makes at most seven helpers. With one core there are none, and run does every band on
    // the calling thread.
    const unsigned helpers = std::min(cores, MAX_THREADS) - 1;
    for (unsigned i = 0; i < helpers; ++i)
        workers_.emplace_back([this] { work(); });
}

ParallelRows::~ParallelRows() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

bool ParallelRows::takeBands(std::unique_lock<std::mutex>& lock) {
    bool finishedLast = false;
    while (job_ && next_ < bands_) {
        const int band = next_++;
        const std::function<void(int)>& job = *job_;
        // The lock is dropped while a band runs so that other threads can claim bands. The job
        // stays valid because run cannot return before done_ reaches bands_.
        lock.unlock();
        job(band);
        lock.lock();
        if (++done_ == bands_) finishedLast = true;
    }
    return finishedLast;
}

void ParallelRows::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    uint64_t seen = round_;
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || round_ != seen; });
        if (quit_) return;
        seen = round_;
        if (takeBands(lock)) finished_.notify_all();
    }
}

void ParallelRows::run(int bands, const std::function<void(int)>& job) {
    if (bands <= 0) return;
    if (workers_.empty() || bands == 1) {
        for (int band = 0; band < bands; ++band)
            job(band);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    bands_ = bands;
    next_ = 0;
    done_ = 0;
    ++round_;
    wake_.notify_all();
    takeBands(lock);
    finished_.wait(lock, [&] { return done_ == bands_; });
    job_ = nullptr;
}

}  // namespace platform
