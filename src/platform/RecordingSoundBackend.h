#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/SoundBackend.h"

namespace platform {

// A back end for tests: plays nothing, records what was asked of it, and lets the test decide
// when a voice has played to its end. Every path loads unless marked missing; a loaded clip
// remembers its path.
class RecordingSoundBackend : public SoundBackend {
  public:
    struct Clip : SoundClip {
        Clip(std::string p, double ms) : path(std::move(p)), lengthMs(ms) {}
        double length() const override { return lengthMs; }
        std::string path;
        double lengthMs;
    };
    struct Play {
        VoiceId voice;
        std::string path;
        double startTime;
        int loops;
        SoundTransform transform;
    };

    bool available() override { return outputAvailable; }
    std::shared_ptr<SoundClip> load(const std::string& path, std::string* error) override;
    VoiceId play(const std::shared_ptr<SoundClip>& clip, double startTime, int loops,
                 const SoundTransform& transform) override;
    void stop(VoiceId voice) override;
    void setTransform(VoiceId voice, const SoundTransform& transform) override;
    double position(VoiceId voice) override;
    void takeFinished(std::vector<VoiceId>& out) override;

    // The voice played to its end; the sound system hears of it at its next pump.
    void finish(VoiceId voice);
    bool isPlaying(VoiceId voice) const { return playing_.count(voice) != 0; }
    std::vector<VoiceId> playingVoices() const;
    // The voice's transform as last set (also after it ended).
    SoundTransform transform(VoiceId voice) const;
    // The path of the voice's sound.
    std::string pathOf(VoiceId voice) const;
    // The voice now playing the path, or 0 (the latest one when several do).
    VoiceId voiceOf(const std::string& path) const;

    bool outputAvailable = true;
    bool refusePlays = false;  // play gives no voice, as when every channel is busy
    double clipLength = 500;   // length of every loaded clip, ms
    std::set<std::string> missing;
    std::vector<std::string> loads;
    std::vector<Play> plays;
    std::vector<VoiceId> stops;

  private:
    std::map<VoiceId, SoundTransform> transforms_;
    std::set<VoiceId> playing_;
    std::vector<VoiceId> finished_;
    VoiceId nextVoice_ = 1;
};

}  // namespace platform
