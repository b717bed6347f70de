#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/SoundBackend.h"
#include "platform/SoundTransform.h"

namespace platform {

class SoundChannel;

// A loaded sound that can be played any number of times, also at once. Effects are decoded into
// memory; music (".mp3") is streamed from its file, one track at a time.
class Sound {
  public:
    // A sound without a clip plays nothing; that is what a file gives while no audio output
    // can be opened.
    explicit Sound(std::shared_ptr<SoundClip> clip) : clip_(std::move(clip)) {}

    // Sound files are never larger; a bigger one is refused unread.
    static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    // nullptr (and a reason in lastError()) when the file is missing, is not a regular file of at
    // most MAX_FILE_BYTES (never waited on), or cannot be decoded.
    static std::shared_ptr<Sound> loadFile(const std::string& path);
    static const std::string& lastError();

    // Starts the sound startTime milliseconds in, playing `loops` times (0 and 1: once).
    // nullptr when it cannot play.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                       const SoundTransform& transform = {}) const;
    // Milliseconds; 0 when unknown.
    double length() const { return clip_ ? clip_->length() : 0.0; }

  private:
    std::shared_ptr<SoundClip> clip_;
};

// One playing sound. It sends "soundComplete" (on the main thread, between frames) when it has
// played to its end; a stopped channel sends nothing. The sound system keeps a channel alive
// while it plays, so fire-and-forget callers need not hold it.
class SoundChannel : public EventDispatcher {
  public:
    SoundChannel(VoiceId voice, const SoundTransform& transform, double length)
        : voice_(voice), transform_(transform), length_(length) {}

    const SoundTransform& soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& transform);
    void stop();
    // Milliseconds into the sound.
    double position() const;
    bool playing() const { return playing_; }
    VoiceId voice() const { return voice_; }

  private:
    friend class SoundSystem;
    // Called by the sound system when the voice has played to its end or its back end went.
    void ended(bool completed);

    VoiceId voice_;
    SoundTransform transform_;
    double length_;
    double endPosition_ = 0;
    bool playing_ = true;
};

}  // namespace platform
