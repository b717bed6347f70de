/*
 * Turns the stage's raw key events into normalised codes, marks each code as pressed or released,
 * queues key-down codes for polling with next(), and passes each code on to the press and release
 * handlers. getInstance creates the single Key, which listens on the current stage if one exists;
 * otherwise listenTo must attach it later. Every incoming code goes through getKeyCode first, so
 * the pressed table, the queue and both handlers all see the numeric-pad codes rather than the
 * letters.
 */
#include "framework/Key.h"

#include <sstream>

#include "framework/Velm.h"
#include "platform/Event.h"
#include "platform/KeyCodes.h"
#include "platform/Stage.h"

namespace velm {

using namespace platform::keys;

Key& Key::getInstance() {
    // A function-local static, built on the first call. The constructor only attaches listeners
    // when a stage is already current.
    static Key instance;
    return instance;
}

Key::Key() {
    if (platform::Stage* stage = platform::Stage::current()) listenTo(*stage);
}

int Key::getKeyCode(const platform::KeyboardEvent& event) {
    return getKeyCode(event.keyCode, event.charCode);
}

int Key::getKeyCode(int keyCode, int charCode) {
    // Without a character these are the numeric pad's arrows and F9, not the letters B, D, F,
    // H and X that share their codes.
    if (charCode != 0) return keyCode;
    switch (keyCode) {
        case KEY_B:
            return KEY_NUMPAD_2;
        case KEY_D:
            return KEY_NUMPAD_4;
        case KEY_F:
            return KEY_NUMPAD_6;
        case KEY_H:
            return KEY_NUMPAD_8;
        case KEY_X:
            return KEY_F9;
        default:
            return keyCode;
    }
}

void Key::listenTo(platform::Stage& stage) {
    auto current = stageRef_.lock();
    // We are already on this stage in two cases: the weak reference still points at it, or the
    // stage was never owned by a shared_ptr and the raw pointer matches.
    if (current.get() == &stage || (!stageShared_ && stage_ == &stage)) return;
    // Only a stage we can see is still alive gets its listeners back.
    if (current) {
        current->removeEventListener(platform::KeyboardEvent::KEY_DOWN, downListener_);
        current->removeEventListener(platform::KeyboardEvent::KEY_UP, upListener_);
    }
    // The raw pointer is kept for stages not owned by a shared_ptr, whose weak_from_this is empty.
    // stageShared_ records which of the two checks in the test above applies next time.
    stage_ = &stage;
    stageRef_ = stage.weak_from_this();
    stageShared_ = !stageRef_.expired();
    downListener_ =
        stage.addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
            // Events on these channels that are not KeyboardEvents are ignored.
            if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&e)) {
                onKeyDown(key->keyCode, key->charCode);
            }
        });
    upListener_ =
        stage.addEventListener(platform::KeyboardEvent::KEY_UP, [this](platform::Event& e) {
            if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&e)) {
                onKeyUp(key->keyCode, key->charCode);
            }
        });
}

bool Key::isArrowKey(int code) const {
    switch (code) {
        case KEY_UP:
        case KEY_RIGHT:
        case KEY_DOWN:
        case KEY_LEFT:
        case KEY_NUMPAD_8:
        case KEY_NUMPAD_6:
        case KEY_NUMPAD_2:
        case KEY_NUMPAD_4:
            return true;
        default:
            return false;
    }
}

Key& Key::emptyBuffer() {
    queue.clear();
    return *this;
}

int Key::next() {
    if (queue.empty()) return 0;
    int code = queue.front();
    queue.pop_front();
    return code;
}

// A code that was never set has no slot in the table, so a negative code, or one beyond the
// current size, reads as not pressed.
bool Key::isPressed(int code) const {
    return code >= 0 && code < static_cast<int>(keyState.size()) && keyState[code];
}

Key& Key::release(Handler handler) {
    keyUpHandler = std::move(handler);
    return *this;
}

Key& Key::press(Handler handler) {
    keyDownHandler = std::move(handler);
    return *this;
}

std::string Key::toString() const {
    std::ostringstream out;
    out << "KEY: buffer = [";
    // Lists the queued codes oldest first, joined by commas, for example "KEY: buffer = [37,65]".
    for (size_t i = 0; i < queue.size(); ++i)
        out << (i ? "," : "") << queue[i];
    out << "]";
    return out.str();
}

void Key::setFlag(int code, bool down) {
    if (code < 0 || code >= MAX_TRACKED_CODE) return;
    // The table grows only as far as the highest code seen; for example, a first press of code 300
    // resizes it to 301 entries.
    if (code >= static_cast<int>(keyState.size())) keyState.resize(code + 1, false);
    keyState[code] = down;
}

void Key::onKeyDown(int keyCode, int charCode) {
    int code = getKeyCode(keyCode, charCode);
    if (code <= 0) {
        // The platform sends 0 for a key it cannot name; no screen has a use for it.
        Velm::log("Key: ignored unknown key (code " + std::to_string(code) + ")");
        return;
    }
    setFlag(code, true);
    if (trace) {
        Velm::log("Key " + std::to_string(code) + " is now down (" + std::to_string(charCode) +
                  ")");
    }
    queue.push_back(code);
    // Only the newest QUEUE_LENGTH codes are kept: the 101st unread press drops the oldest one.
    while (static_cast<int>(queue.size()) > QUEUE_LENGTH)
        queue.pop_front();
    // The handler runs after the flag and the queue are updated, so it already sees the key as
    // pressed and queued.
    if (keyDownHandler) keyDownHandler(code);
}

void Key::onKeyUp(int keyCode, int charCode) {
    int code = getKeyCode(keyCode, charCode);
    // Unlike key-down, an unknown code is dropped here without a log line.
    if (code <= 0) return;
    setFlag(code, false);
    if (trace) Velm::log("Key " + std::to_string(code) + " is now up");
    if (keyUpHandler) keyUpHandler(code);
}

}  // namespace velm
