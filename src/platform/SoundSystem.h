#pragma once

#include <memory>

#include "platform/Sound.h"
#include "platform/SoundBackend.h"

namespace platform {

// Owns the back end every sound plays through and the channels now playing, and hands the back
// end's completions to their channels on the main thread, once per frame.
class SoundSystem {
  public:
    // The mixer unless a test put another back end in.
    static SoundBackend& backend();
    // Channels still playing on the old back end end without "soundComplete".
    static void setBackend(std::unique_ptr<SoundBackend> backend);
    // Sends "soundComplete" to every channel that has played to its end. Runs on every frame;
    // exposed for tests and for runs without a stage.
    static void pump();
    static int playingCount();

  private:
    friend class Sound;
    friend class SoundChannel;
    static std::shared_ptr<SoundChannel> start(const std::shared_ptr<SoundClip>& clip,
                                               double startTime, int loops,
                                               const SoundTransform& transform);
    static void forget(VoiceId voice);
};

}  // namespace platform
