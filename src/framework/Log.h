#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"

namespace platform {
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace velm {

// The on-screen log pane: white text on a dark, half-transparent band along the right edge of the
// stage. It keeps every line written while debug mode is on, but hands the text field only the
// lines in view, so a long log costs no more to draw than a short one.
class Log : public platform::Sprite {
  public:
    static constexpr int PANE_WIDTH = 400;

    static Log& getInstance();
    // Puts the pane on top of the container; it is built as soon as it reaches the stage.
    static void initInstance(platform::DisplayObjectContainer& container);

    void write(const std::string& line);
    void bringToFront();
    // Moves the first line in view by that many lines (negative: up), kept within the text.
    void scroll(int lines);
    bool setShow(bool visible);
    void toggle();
    std::string toString() const;

    // The whole log: "Testing\n" and every line taken since, each ending in "\n".
    std::string text() const;
    // First line in view, from 1.
    int scrollV() const { return scrollV_; }
    int maxScrollV() const;
    int numLines() const { return static_cast<int>(lines_.size()); }
    // The lines of text(), without their line ends.
    const std::vector<std::string>& lines() const { return lines_; }

    bool skipLogging = false;
    bool logReady = false;
    bool show = false;

  private:
    Log();
    void addedToStage();
    void showWindow();

    std::shared_ptr<platform::TextField> logPane;
    std::vector<std::string> lines_;
    int scrollV_ = 1;
    int visibleLines_ = 1;
    platform::ListenerId addedListener_ = 0;
    bool listening_ = false;
};

}  // namespace velm
