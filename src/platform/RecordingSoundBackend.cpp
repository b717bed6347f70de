/*
 * Records what a test asks of the sound back end. load logs each path and fails those marked
 * missing. play hands out rising voice ids and logs each request. stop and finish take a voice out
 * of the playing set, into the stop log or into the finished queue that takeFinished empties. A
 * voice keeps its transform after it ends, and lookups by path or voice search the play log.
 */
#include "platform/RecordingSoundBackend.h"

namespace platform {

std::shared_ptr<SoundClip> RecordingSoundBackend::load(const std::string& path,
                                                       std::string* error) {
    // Logged before the missing check, so failed loads show up in loads too.
    loads.push_back(path);
    if (missing.count(path) != 0) {
        if (error) *error = path + ": missing";
        return nullptr;
    }
    return std::make_shared<Clip>(path, clipLength);
}

VoiceId RecordingSoundBackend::play(const std::shared_ptr<SoundClip>& clip, double startTime,
                                    int loops, const SoundTransform& transform) {
    const auto* recorded = dynamic_cast<const Clip*>(clip.get());
    // A clip from another back end, a refusal or no output all give voice 0 with nothing logged;
    // ids start at 1, so 0 never names a voice.
    if (!recorded || refusePlays || !outputAvailable) return 0;
    VoiceId voice = nextVoice_++;
    plays.push_back({voice, recorded->path, startTime, loops, transform});
    transforms_[voice] = transform;
    playing_.insert(voice);
    return voice;
}

void RecordingSoundBackend::stop(VoiceId voice) {
    // Only a voice still playing is logged, so a second stop, or a stop after finish, records
    // nothing.
    if (playing_.erase(voice) != 0) stops.push_back(voice);
}

void RecordingSoundBackend::setTransform(VoiceId voice, const SoundTransform& transform) {
    // Ignored for a voice that has ended, which keeps its last transform.
    if (isPlaying(voice)) transforms_[voice] = transform;
}

double RecordingSoundBackend::position(VoiceId) {
    return 0;
}

void RecordingSoundBackend::takeFinished(std::vector<VoiceId>& out) {
    // Hands the voices over in finish order and empties the queue, so each one is reported once.
    out.insert(out.end(), finished_.begin(), finished_.end());
    finished_.clear();
}

void RecordingSoundBackend::finish(VoiceId voice) {
    if (playing_.erase(voice) != 0) finished_.push_back(voice);
}

std::vector<VoiceId> RecordingSoundBackend::playingVoices() const {
    return {playing_.begin(), playing_.end()};
}

SoundTransform RecordingSoundBackend::transform(VoiceId voice) const {
    auto it = transforms_.find(voice);
    return it == transforms_.end() ? SoundTransform{} : it->second;
}

std::string RecordingSoundBackend::pathOf(VoiceId voice) const {
    // The first match in play order; ids are never reused, so at most one play matches.
    for (const Play& p : plays) {
        if (p.voice == voice) return p.path;
    }
    return "";
}

VoiceId RecordingSoundBackend::voiceOf(const std::string& path) const {
    // Searched from the newest play backwards, so the latest voice still playing the path wins.
    for (auto it = plays.rbegin(); it != plays.rend(); ++it) {
        if (it->path == path && isPlaying(it->voice)) return it->voice;
    }
    return 0;
}

}  // namespace platform
