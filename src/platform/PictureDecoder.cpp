/*
 * Decodes pictures on a few threads fed by a queue of id and file pairs, all under one mutex and
 * one condition variable. An id moves from waiting_ to inHand_ while a thread decodes it, and then
 * into decoded_. take and forget wait for an id to leave inHand_, and every change notifies all
 * waiters. take hands a result over once, and decodes on the caller's thread an id that no thread
 * has reached yet.
 */
#include "platform/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>

namespace platform {

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        // Emptying the queue means each thread finishes only the picture it holds, then sees quit_
        // and returns.
        waiting_.clear();
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

PictureDecoder::Decoded PictureDecoder::decode(const std::string& file) {
    Decoded result;
    result.picture = BitmapData::loadFile(file);
    if (!result.picture) result.error = BitmapData::lastError();
    return result;
}

PictureDecoder::Decoded PictureDecoder::decodeAhead(const std::string& file, bool premultiplied) {
    Decoded result = decode(file);
    if (result.picture) result.picture->prepareDrawing(premultiplied);
    return result;
}

bool PictureDecoder::inHand(const std::string& id) const {
    return std::find(inHand_.begin(), inHand_.end(), id) != inHand_.end();
}

bool PictureDecoder::holds(const std::string& id) const {
    return inHand(id) || decoded_.contains(id) ||
           std::any_of(waiting_.begin(), waiting_.end(),
                       [&id](const auto& entry) { return entry.first == id; });
}

void PictureDecoder::queue(const std::string& id, const std::string& file) {
    {
        std::lock_guard lock(mutex_);
        // holds covers queued, in-hand and decoded ids. A repeated queue is therefore ignored
        // until take or forget removes the id.
        if (holds(id)) return;
        waiting_.emplace_back(id, file);
    }
    changed_.notify_all();
}

void PictureDecoder::start() {
    if (!threads_.empty()) return;
    // The decoders' own start-up is not safe on two threads at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    for (int i = 0; i < THREADS; ++i)
        threads_.emplace_back([this] { work(); });
}

void PictureDecoder::setPremultiplies(bool premultiplies) {
    std::lock_guard lock(mutex_);
    premultiplies_ = premultiplies;
}

std::optional<PictureDecoder::Decoded> PictureDecoder::take(const std::string& id) {
    if (id.empty()) return std::nullopt;
    std::unique_lock lock(mutex_);
    // Waiting out a thread that holds the id keeps the picture from being decoded twice. After the
    // wait, the result is in decoded_.
    changed_.wait(lock, [&] { return !inHand(id); });
    if (auto found = decoded_.find(id); found != decoded_.end()) {
        Decoded result = std::move(found->second);
        decoded_.erase(found);
        return result;
    }
    const auto entry = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&id](const auto& e) { return e.first == id; });
    if (entry == waiting_.end()) return std::nullopt;
    const std::string file = entry->second;
    waiting_.erase(entry);
    // The lock is released before decoding so that the threads and other callers are not held up.
    // Unlike the threads' results, this one is not prepared for drawing.
    lock.unlock();
    return decode(file);
}

void PictureDecoder::forget(const std::string& id) {
    std::unique_lock lock(mutex_);
    // An empty id matches every entry.
    const auto matches = [&id](const std::string& other) { return id.empty() || other == id; };
    std::erase_if(waiting_, [&](const auto& entry) { return matches(entry.first); });
    // decoded_ is erased only after no thread holds a matching id, so pictures that finish during
    // the wait are dropped too.
    changed_.wait(lock, [&] { return std::none_of(inHand_.begin(), inHand_.end(), matches); });
    std::erase_if(decoded_, [&](const auto& entry) { return matches(entry.first); });
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
        if (quit_) return;
        auto [id, file] = std::move(waiting_.front());
        waiting_.pop_front();
        inHand_.push_back(id);
        // The setting is read under the lock, so a call to setPremultiplies applies only to
        // pictures taken from the queue after it.
        const bool premultiplied = premultiplies_;
        lock.unlock();
        Decoded result = decodeAhead(file, premultiplied);
        lock.lock();
        // The result is stored before the id leaves inHand_, so a take woken by the notify always
        // finds it in decoded_.
        decoded_.insert_or_assign(id, std::move(result));
        std::erase(inHand_, id);
        changed_.notify_all();
    }
}

}  // namespace platform
