#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {

using ListenerId = uint64_t;
using Listener = std::function<void(Event&)>;

// Listeners run in the order they were added. Adding or removing listeners (or the dispatcher's
// own children) while an event is being dispatched is safe: a removed listener is not called again,
// and one added during the dispatch first runs on the next event.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // "enterFrame" listeners on any dispatcher are called once per frame by the stage,
    // whether or not the object is on the display list.
    virtual ListenerId addEventListener(const std::string& type, Listener listener);
    virtual void removeEventListener(const std::string& type, ListenerId id);
    // Calls this object's listeners for event.type with currentTarget set; returns true when any
    // ran.
    bool dispatchEvent(Event& event);

    // Sends "enterFrame" to every enterFrame listener of every dispatcher, in the order they were
    // added. Listeners added meanwhile first run on the next frame.
    static void broadcastEnterFrame();
    // Number of enterFrame listeners registered everywhere.
    static int enterFrameListenerCount();

    // One registered listener; shared with the global frame list for "enterFrame".
    struct Slot {
        std::string type;
        ListenerId id = 0;
        Listener fn;
        class DisplayObject* owner = nullptr;
        bool removed = false;
    };

  private:
    void dropSlot(const std::shared_ptr<Slot>& slot);

    std::vector<std::shared_ptr<Slot>> listeners_;
};

}  // namespace platform
