/*
 * Loads sound files into Sound objects and drives the channels they start, through the back end
 * SoundSystem owns. A failed load gives nullptr and leaves its reason in a shared error text.
 * Without audio output, loading only checks that the file opens. A channel asks the back end for
 * its position while it plays, and keeps its last position once stopped or ended.
 */
#include "platform/Sound.h"

#include <unistd.h>

#include "platform/RegularFile.h"

#include "platform/SoundSystem.h"

namespace platform {

namespace {

// One text shared by every load. Each failure overwrites it, and a success leaves the last failure
// in place.
std::string& lastErrorText() {
    static std::string text;
    return text;
}

}  // namespace

std::shared_ptr<Sound> Sound::loadFile(const std::string& path) {
    SoundBackend& backend = SoundSystem::backend();
    if (!backend.available()) {
        // Without audio output a present file still counts as found, so the game carries on
        // silently instead of reporting every sound as missing.
        RegularFile::Outcome outcome = RegularFile::Outcome::MISSING;
        std::string why;
        const int fd = RegularFile::open(path, MAX_FILE_BYTES, outcome, why);
        if (fd < 0) {
            lastErrorText() = "cannot open " + path + ": " + why;
            return nullptr;
        }
        ::close(fd);
        return std::make_shared<Sound>(nullptr);
    }
    std::string error;
    std::shared_ptr<SoundClip> clip = backend.load(path, &error);
    if (!clip) {
        lastErrorText() = error;
        return nullptr;
    }
    return std::make_shared<Sound>(std::move(clip));
}

const std::string& Sound::lastError() {
    return lastErrorText();
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops,
                                          const SoundTransform& transform) const {
    if (!clip_) return nullptr;
    return SoundSystem::start(clip_, startTime, loops, transform);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    transform_ = transform;
    if (playing_) SoundSystem::backend().setTransform(voice_, transform);
}

void SoundChannel::stop() {
    if (!playing_) return;
    SoundBackend& backend = SoundSystem::backend();
    // Read before the voice is stopped, so that position() afterwards still gives where the
    // channel was halted.
    endPosition_ = backend.position(voice_);
    backend.stop(voice_);
    playing_ = false;
    // Last: the system may hold the only reference to this channel.
    SoundSystem::forget(voice_);
}

double SoundChannel::position() const {
    return playing_ ? SoundSystem::backend().position(voice_) : endPosition_;
}

void SoundChannel::ended(bool completed) {
    playing_ = false;
    // When the back end is replaced mid-play, completed is false, and since stop never ran, the
    // position falls back to 0.
    if (completed) endPosition_ = length_;
}

}  // namespace platform
