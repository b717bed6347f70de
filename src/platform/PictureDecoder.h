#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/BitmapData.h"

namespace platform {

// Decodes queued picture files on threads of its own, in the order queued, so that a screen
// finds its pictures ready instead of decoding them in the frame that first shows it; a thread
// also prepares each for its first drawing. A picture is decoded once: one asked for before a
// thread came to it is decoded by the caller at once (and prepared by its first drawing), one a
// thread holds is waited for.
class PictureDecoder {
  public:
    struct Decoded {
        BitmapDataPtr picture;
        // Why the picture is missing, when it is.
        std::string error;
    };

    PictureDecoder() = default;
    // Waits for the pictures in hand; the rest of the queue is dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues a file under an id; an id queued or decoded already is left as it is.
    void queue(const std::string& id, const std::string& file);
    // Starts the threads on the queue; until then queued pictures wait.
    void start();
    // Whether the threads also premultiply the pictures that are not opaque; they do not until
    // asked, as only drawing with the software raster uses them.
    void setPremultiplies(bool premultiplies);
    // The picture queued under the id, handed over once; nothing for an id never queued.
    std::optional<Decoded> take(const std::string& id);
    // Drops the id, or every id when it is empty, as if never queued.
    void forget(const std::string& id = {});

    // The file decoded here and now.
    static Decoded decode(const std::string& file);
    // The file decoded and prepared for drawing, as the threads do it.
    static Decoded decodeAhead(const std::string& file, bool premultiplied);

  private:
    // A few, so that the pictures a new player's first minute needs are ready well before the
    // logo ends even on a slow machine, while most cores stay free for drawing.
    static constexpr int THREADS = 3;

    void work();
    bool inHand(const std::string& id) const;
    bool holds(const std::string& id) const;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::string, std::string>> waiting_;
    std::vector<std::string> inHand_;
    std::unordered_map<std::string, Decoded> decoded_;
    std::vector<std::thread> threads_;
    bool quit_ = false;
    bool premultiplies_ = false;
};

}  // namespace platform
