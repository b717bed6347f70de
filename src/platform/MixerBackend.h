#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SoundBackend.h"

struct Mix_Chunk;

namespace platform {

// Plays through SDL2_mixer. The audio output is opened on first use; when it cannot be opened
// that is logged once and nothing plays. Effects are decoded into memory and mixed on their own
// channels; ".mp3" files are streamed as music, one at a time (starting a second stops the
// first, which then reports no completion), and their pan is ignored. Everything is summed in
// floats, so sounds that meet above full scale are brought under it by the output limiter, not
// clipped. The mixer reports completions on its audio thread; they are queued and handed out by
// takeFinished on the main thread.
class MixerBackend : public SoundBackend {
  public:
    MixerBackend();
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool available() override;
    std::shared_ptr<SoundClip> load(const std::string& path, std::string* error) override;
    VoiceId play(const std::shared_ptr<SoundClip>& clip, double startTime, int loops,
                 const SoundTransform& transform) override;
    void stop(VoiceId voice) override;
    void setTransform(VoiceId voice, const SoundTransform& transform) override;
    double position(VoiceId voice) override;
    void takeFinished(std::vector<VoiceId>& out) override;

    // Called on the audio thread with each buffer of interleaved samples as it leaves the mixer,
    // as summed and as limited; to record what is played. An empty function stops it.
    using OutputListener =
        std::function<void(const float* summed, const float* limited, std::size_t count)>;
    void listenToOutput(OutputListener listener);

  private:
    struct Output;
    static void limitOutput(void* output, std::uint8_t* stream, int bytes);

    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<SoundClip> clip;
        Mix_Chunk* part = nullptr;  // the chunk from startTime on, when it did not start at 0
        uint64_t startTicks = 0;
        double startTime = 0;
        int loops = 1;
    };
    static constexpr int MUSIC_SLOT = -1;

    bool open();
    VoiceId playChunk(const std::shared_ptr<SoundClip>& clip, double startTime, int loops,
                      const SoundTransform& transform);
    VoiceId playMusic(const std::shared_ptr<SoundClip>& clip, double startTime, int loops,
                      const SoundTransform& transform);
    // The slot (a mixer channel or MUSIC_SLOT) playing the voice; false when none does.
    bool findVoice(VoiceId voice, int& slot);
    Voice& slotVoice(int slot) { return slot == MUSIC_SLOT ? music_ : channels_[slot]; }
    void release(Voice& voice);

    enum class OpenState { NOT_TRIED, OPEN, FAILED };
    OpenState state_ = OpenState::NOT_TRIED;
    std::vector<Voice> channels_;
    Voice music_;
    VoiceId nextVoice_ = 1;
    int frequency_ = 0;
    int frameBytes_ = 0;
    std::unique_ptr<Output> output_;
};

}  // namespace platform
