#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"

namespace platform {
class Stage;
struct KeyboardEvent;
}  // namespace platform

namespace velm {

// The keyboard state: a pressed flag per key code and a queue of the last key-down codes. It is
// the one receiver of the stage's key events and hands each normalised code on to one key-down
// and one key-up handler.
class Key {
  public:
    using Handler = std::function<void(int)>;

    static constexpr int QUEUE_LENGTH = 100;
    // Codes at or above this are still handed on but not tracked, so a stray huge code cannot
    // grow the table.
    static constexpr int MAX_TRACKED_CODE = 512;

    // Created on first use, listening on the running stage when there is one.
    static Key& getInstance();
    static int getKeyCode(const platform::KeyboardEvent& event);
    static int getKeyCode(int keyCode, int charCode);

    // Moves the key listeners to this stage (the application does this when it starts).
    void listenTo(platform::Stage& stage);

    bool isArrowKey(int code) const;
    Key& emptyBuffer();
    // The oldest queued key-down code, or 0 when none is waiting.
    int next();
    bool isPressed(int code) const;
    Key& release(Handler handler);
    Key& press(Handler handler);
    std::string toString() const;

    // What the stage listeners run; raw key and character codes as the event carries them.
    void onKeyDown(int keyCode, int charCode);
    void onKeyUp(int keyCode, int charCode);

    bool trace = false;

  private:
    Key();
    void setFlag(int code, bool down);

    Handler keyUpHandler;
    Handler keyDownHandler;
    std::deque<int> queue;
    std::vector<bool> keyState;

    std::weak_ptr<platform::DisplayObject> stageRef_;
    platform::Stage* stage_ = nullptr;
    bool stageShared_ = false;
    platform::ListenerId downListener_ = 0;
    platform::ListenerId upListener_ = 0;
};

}  // namespace velm
