#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Counts the saves of a store as its folder sees them: every save renames a finished file over
// the store, whichever process makes it. The renames' sources are watched too, because the
// kernel merges identical events in a row, and two saves in a row would otherwise count once.
class StoreSaves {
  public:
    // The store's folder must exist.
    explicit StoreSaves(const std::filesystem::path& store)
        : name_(store.filename().string()),
          fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(fd_ < 0 ? -1
                         : ::inotify_add_watch(fd_, store.parent_path().c_str(),
                                               IN_MOVED_FROM | IN_MOVED_TO)) {}
    ~StoreSaves() {
        if (fd_ >= 0) ::close(fd_);
    }
    StoreSaves(const StoreSaves&) = delete;
    StoreSaves& operator=(const StoreSaves&) = delete;

    bool watching() const { return watch_ >= 0; }

    // Saves made since the last call (or since the watch began).
    int count() {
        int saves = 0;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (const char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && name_ == event->name) ++saves;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return saves;
    }

  private:
    std::string name_;
    int fd_;
    int watch_;
};
