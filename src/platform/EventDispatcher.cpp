#include "platform/EventDispatcher.h"

#include <algorithm>

#include "platform/DisplayObject.h"

namespace platform {

namespace {

ListenerId nextListenerId = 1;

// Every enterFrame listener of the program, in the order added. Removed slots are only marked
// and swept out between frames, so removing during a broadcast never shifts the walk.
struct FrameList {
    std::vector<std::shared_ptr<EventDispatcher::Slot>> slots;
    size_t removedCount = 0;
    int broadcasting = 0;

    void sweep() {
        if (broadcasting > 0 || removedCount == 0) return;
        std::erase_if(slots, [](const auto& s) { return s->removed; });
        removedCount = 0;
    }
};

// Never destroyed, so dispatchers living in other statics can still unregister at exit.
FrameList& frameList() {
    static FrameList* list = new FrameList;
    return *list;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    for (auto& slot : listeners_) {
        slot->removed = true;
        if (slot->type == Event::ENTER_FRAME) ++frameList().removedCount;
    }
    frameList().sweep();
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    auto slot = std::make_shared<Slot>();
    slot->type = type;
    slot->id = nextListenerId++;
    slot->fn = std::move(listener);
    slot->owner = dynamic_cast<DisplayObject*>(this);
    listeners_.push_back(slot);
    if (type == Event::ENTER_FRAME) frameList().slots.push_back(slot);
    return slot->id;
}

void EventDispatcher::dropSlot(const std::shared_ptr<Slot>& slot) {
    slot->removed = true;
    if (slot->type == Event::ENTER_FRAME) {
        ++frameList().removedCount;
        frameList().sweep();
    }
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& s) { return s->id == id && s->type == type; });
    if (it == listeners_.end()) return;
    auto slot = *it;
    listeners_.erase(it);
    dropSlot(slot);
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Walk a copy: listeners may add or remove listeners, or even destroy this object.
    std::vector<std::shared_ptr<Slot>> matching;
    for (const auto& s : listeners_) {
        if (s->type == event.type) matching.push_back(s);
    }
    if (matching.empty()) return false;
    DisplayObject* self = dynamic_cast<DisplayObject*>(this);
    if (!event.target) event.target = self;
    bool ran = false;
    for (const auto& s : matching) {
        if (s->removed) continue;
        event.currentTarget = self;
        s->fn(event);
        ran = true;
    }
    return ran;
}

void EventDispatcher::broadcastEnterFrame() {
    FrameList& list = frameList();
    ++list.broadcasting;
    const size_t count = list.slots.size();
    Event event(Event::ENTER_FRAME);
    for (size_t i = 0; i < count; ++i) {
        // Copied: the listener may remove itself (and its owner) while it runs.
        std::shared_ptr<Slot> slot = list.slots[i];
        if (slot->removed) continue;
        event.target = slot->owner;
        event.currentTarget = slot->owner;
        slot->fn(event);
    }
    --list.broadcasting;
    list.sweep();
}

int EventDispatcher::enterFrameListenerCount() {
    const FrameList& list = frameList();
    return static_cast<int>(list.slots.size() - list.removedCount);
}

}  // namespace platform
