#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/SoundTransform.h"

namespace platform {

// Audio data a back end has loaded and can play.
class SoundClip {
  public:
    virtual ~SoundClip() = default;
    // Milliseconds; 0 when unknown.
    virtual double length() const = 0;
};

// One playing sound; never 0.
using VoiceId = uint64_t;

// What plays the sounds: the mixer for the game, a recording stand-in for tests. All calls come
// from the main thread.
class SoundBackend {
  public:
    virtual ~SoundBackend() = default;

    // False when no audio output can be had; nothing then plays.
    virtual bool available() = 0;
    // nullptr with a reason in *error when the file cannot be loaded.
    virtual std::shared_ptr<SoundClip> load(const std::string& path, std::string* error) = 0;
    // Plays the clip from startTime (ms), `loops` times (0 and 1 both play once); 0 when it
    // cannot play.
    virtual VoiceId play(const std::shared_ptr<SoundClip>& clip, double startTime, int loops,
                         const SoundTransform& transform) = 0;
    // Silences the voice at once; it then reports no completion.
    virtual void stop(VoiceId voice) = 0;
    virtual void setTransform(VoiceId voice, const SoundTransform& transform) = 0;
    // Milliseconds into the sound.
    virtual double position(VoiceId voice) = 0;
    // Appends the voices that played to their end since the last call.
    virtual void takeFinished(std::vector<VoiceId>& out) = 0;
};

}  // namespace platform
