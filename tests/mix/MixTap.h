#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/MixerBackend.h"

// The game's own mixer with what it outputs recorded: the whole stream as summed and as it leaves
// the limiter, and each effect's share of it as the mixer adds it in (after its volume), so that
// the music under an effect is the stream less the effects. Recording runs on the mixer's audio
// thread; read the records only after finish().
class MixTap : public platform::SoundBackend {
  public:
    static constexpr int RATE = 44100;
    // A float sample of 1 in 16-bit units.
    static constexpr float FULL_SCALE = 32768.0F;

    struct Effect {
        std::string name;            // the file's name without its folder and ending
        std::size_t startFrame;      // where in the stream the mixer begins it
        std::vector<float> samples;  // interleaved left, right, in 16-bit units
    };
    struct TrackStart {
        std::string name;
        std::size_t frame;
    };

    MixTap() = default;
    ~MixTap() override;
    MixTap(const MixTap&) = delete;
    MixTap& operator=(const MixTap&) = delete;

    bool available() override;
    std::shared_ptr<platform::SoundClip> load(const std::string& path, std::string* error) override;
    platform::VoiceId play(const std::shared_ptr<platform::SoundClip>& clip, double startTime,
                           int loops, const platform::SoundTransform& transform) override;
    void stop(platform::VoiceId voice) override { mixer_.stop(voice); }
    void setTransform(platform::VoiceId voice, const platform::SoundTransform& transform) override {
        mixer_.setTransform(voice, transform);
    }
    double position(platform::VoiceId voice) override { return mixer_.position(voice); }
    void takeFinished(std::vector<platform::VoiceId>& out) override { mixer_.takeFinished(out); }

    // Seconds of output mixed so far.
    double seconds() const { return static_cast<double>(framesMixed_.load()) / RATE; }
    // Stops recording; the records below are then complete.
    void finish();

    // The output as it leaves the limiter, in 16-bit units, rounded.
    const std::vector<std::int16_t>& output() const { return output_; }
    // The sum before the limiter, in 16-bit units, rounded and not clamped.
    const std::vector<std::int32_t>& summed() const { return summed_; }
    // The largest sample of the sum and of the output (1 is full scale), and how many of each
    // were at or over full scale.
    float summedPeak() const { return summedPeak_; }
    float peak() const { return peak_; }
    std::size_t summedOverFullScale() const { return summedOver_; }
    std::size_t fullScale() const { return fullScale_; }
    const std::deque<Effect>& effects() const { return effects_; }
    const std::vector<TrackStart>& tracks() const { return tracks_; }

  private:
    void record(const float* summed, const float* limited, std::size_t count);
    static void capture(int channel, void* stream, int bytes, void* effect);
    // Once the mixer is open: the recording starts.
    void tap();

    platform::MixerBackend mixer_;
    int device_ = 0;
    bool recording_ = false;
    std::atomic<std::size_t> framesMixed_{0};
    std::map<const platform::SoundClip*, std::string> names_;
    std::vector<std::int16_t> output_;
    std::vector<std::int32_t> summed_;
    float peak_ = 0;
    float summedPeak_ = 0;
    std::size_t fullScale_ = 0;
    std::size_t summedOver_ = 0;
    std::deque<Effect> effects_;  // a deque keeps the records in place while more are added
    std::vector<TrackStart> tracks_;
};
