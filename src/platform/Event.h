/*
 * Event records handed to listeners: a base with a type string and raw, non-owning target and
 * currentTarget pointers, plus keyboard and mouse variants adding key and character codes, pointer
 * position, button and modifier state and wheel turns. The static names are the type strings
 * listeners register under and events are dispatched with; the dispatcher fills target only when
 * it is still null and sets currentTarget before each listener.
 */
#pragma once

#include <string>

namespace platform {

class DisplayObject;

struct Event {
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    // Explicit, so a bare string never converts into an Event by accident.
    explicit Event(std::string t) : type(std::move(t)) {}
    virtual ~Event() = default;

    std::string type;
    // Kept as set when an event is dispatched again, as the dispatcher only fills it while it is
    // null.
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;
};

struct KeyboardEvent : Event {
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string t, int key, int chr)
        : Event(std::move(t)), keyCode(key), charCode(chr) {}

    int keyCode;
    int charCode;
};

struct MouseEvent : Event {
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* CLICK = "click";

    MouseEvent(std::string t, double sx, double sy) : Event(std::move(t)), stageX(sx), stageY(sy) {}

    // Stage (canvas) coordinates and the same point in the current target's space.
    double stageX;
    double stageY;
    // Start at zero; only the fields set by whoever builds the event are meaningful.
    double localX = 0;
    double localY = 0;
    bool buttonDown = false;
    bool shiftKey = false;
    bool ctrlKey = false;
    int delta = 0;  // wheel turns, positive away from the user
    bool bubbles = true;
};

}  // namespace platform
