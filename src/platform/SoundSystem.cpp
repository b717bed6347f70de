/*
 * Keeps one process-wide State: the back end, made a MixerBackend on first use, and a map from
 * voice to channel that keeps each channel alive until it ends or is stopped. pump, run by an
 * enter-frame listener, turns the back end's finished voices into soundComplete events.
 */
#include "platform/SoundSystem.h"

#include <unordered_map>
#include <vector>

#include "platform/MixerBackend.h"

namespace platform {

namespace {

struct State {
    std::unique_ptr<SoundBackend> backend;
    std::unordered_map<VoiceId, std::shared_ptr<SoundChannel>> playing;
    // Its frame listener delivers the completions between frames.
    EventDispatcher frameHook;
};

State& state() {
    // Created once and never deleted, so no destructor runs at exit. The listener is added as the
    // state is made, so pump runs on each enter-frame broadcast after the first state() call.
    static State* s = [] {
        auto* created = new State;
        created->frameHook.addEventListener(Event::ENTER_FRAME,
                                            [](Event&) { SoundSystem::pump(); });
        return created;
    }();
    return *s;
}

}  // namespace

SoundBackend& SoundSystem::backend() {
    State& s = state();
    if (!s.backend) s.backend = std::make_unique<MixerBackend>();
    return *s.backend;
}

void SoundSystem::setBackend(std::unique_ptr<SoundBackend> backend) {
    State& s = state();
    // Taken out of the map before ended runs, so the new back end starts with an empty map and
    // none of these channels gets soundComplete.
    auto orphans = std::move(s.playing);
    s.playing.clear();
    for (auto& entry : orphans)
        entry.second->ended(false);
    s.backend = std::move(backend);
}

void SoundSystem::pump() {
    State& s = state();
    if (!s.backend) return;
    std::vector<VoiceId> finished;
    s.backend->takeFinished(finished);
    for (VoiceId voice : finished) {
        auto it = s.playing.find(voice);
        if (it == s.playing.end()) continue;
        // Moved out and erased before dispatch; the local keeps the channel alive through its
        // listeners.
        std::shared_ptr<SoundChannel> channel = std::move(it->second);
        s.playing.erase(it);
        channel->ended(true);
        Event complete(Event::SOUND_COMPLETE);
        channel->dispatchEvent(complete);
    }
}

int SoundSystem::playingCount() {
    return static_cast<int>(state().playing.size());
}

std::shared_ptr<SoundChannel> SoundSystem::start(const std::shared_ptr<SoundClip>& clip,
                                                 double startTime, int loops,
                                                 const SoundTransform& transform) {
    VoiceId voice = backend().play(clip, startTime, loops, transform);
    if (voice == 0) return nullptr;
    auto channel = std::make_shared<SoundChannel>(voice, transform, clip->length());
    state().playing[voice] = channel;
    return channel;
}

void SoundSystem::forget(VoiceId voice) {
    state().playing.erase(voice);
}

}  // namespace platform
