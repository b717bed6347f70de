#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velm {

// What the player must be told once, on screen and not only in the log: a store that could not
// be read, progress that is not being saved. Anything may post a notice at any time, before a
// screen exists too; the screens the player stays on show them one at a time, in the order they
// came, and a notice stays queued until the player has answered it.
class Notices {
  public:
    struct Shown {
        uint64_t id = 0;
        // The notice's lines in the current language, joined by "\n".
        std::string text;
    };

    static Notices& getInstance();

    // Queues a notice of one or more lines. Each line is looked up in the language current when
    // it is shown, so a line with no translation (a path, a system's reason) shows as it is, but
    // for its controls and line breaks, which show as marks: it stays one line.
    // onTold runs once the player has read it.
    void post(std::vector<std::string> lines, std::function<void()> onTold = {});
    bool empty() const { return pending_.empty(); }
    // The oldest notice, left queued; nothing when there is none.
    std::optional<Shown> next() const;
    // Takes the notice of that id off the queue: the player has read it.
    void told(uint64_t id);

  private:
    struct Notice {
        uint64_t id;
        std::vector<std::string> lines;
        std::function<void()> onTold;
    };

    Notices() = default;

    std::deque<Notice> pending_;
    uint64_t posted_ = 0;
};

}  // namespace velm
