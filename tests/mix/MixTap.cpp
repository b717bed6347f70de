/*
 * Wraps the game's MixerBackend so everything it plays can be recorded. Once the mixer is open,
 * tap() finds the SDL device that is playing and attaches an output listener. From then on,
 * record() runs on the audio thread, keeping the summed and limited streams and the frame count.
 * play() starts each clip under the device lock. A music clip is recorded only as a track start.
 * For any other clip, play() attaches capture() to the channel the clip just took, so its samples
 * are copied as they are mixed. finish() removes the listener and every channel's effects. After
 * that, the records can be read from another thread.
 */
#include "MixTap.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace {

// Only a lowercase ".mp3" ending counts as music; every other clip is treated as an effect.
bool isMusic(const std::string& path) {
    return std::filesystem::path(path).extension() == ".mp3";
}

}  // namespace

// Removes the listener and effects while the wrapped mixer still exists.
MixTap::~MixTap() {
    finish();
}

bool MixTap::available() {
    const bool ok = mixer_.available();
    if (ok) tap();
    return ok;
}

void MixTap::tap() {
    // device_ is 0 until a search is settled, −1 once it has failed, and otherwise the device id.
    // After either outcome, later calls do nothing, so a failed search is never retried.
    if (recording_ || device_ != 0) return;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 while no audio is open. device_ then stays 0, so a later load()
    // tries again.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
    if (frequency != RATE || format != AUDIO_F32SYS || channels != 2) {
        std::cerr << "mix: the mixer runs at " << frequency << " Hz, format " << format << ", "
                  << channels << " channels; only stereo floats at 44.1 kHz are recorded\n";
        device_ = -1;
        return;
    }
    // The mixer does not name its output device; it is the one device playing in this process.
    // Its lock keeps a new effect's start and its recording together.
    for (SDL_AudioDeviceID id = 1; id < 64 && device_ == 0; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = static_cast<int>(id);
    }
    if (device_ == 0) {
        std::cerr << "mix: no playing audio device found; nothing is recorded\n";
        device_ = -1;
        return;
    }
    const auto device = static_cast<SDL_AudioDeviceID>(device_);
    SDL_LockAudioDevice(device);
    mixer_.listenToOutput([this](const float* summed, const float* limited, std::size_t count) {
        record(summed, limited, count);
    });
    recording_ = true;
    SDL_UnlockAudioDevice(device);
}

std::shared_ptr<platform::SoundClip> MixTap::load(const std::string& path, std::string* error) {
    std::shared_ptr<platform::SoundClip> clip = mixer_.load(path, error);
    if (clip) {
        tap();
        // Keyed by the clip's address; clips that did not come through load() play unrecorded.
        names_[clip.get()] = path;
    }
    return clip;
}

platform::VoiceId MixTap::play(const std::shared_ptr<platform::SoundClip>& clip, double startTime,
                               int loops, const platform::SoundTransform& transform) {
    const auto named = names_.find(clip.get());
    if (!recording_ || named == names_.end()) {
        return mixer_.play(clip, startTime, loops, transform);
    }
    const auto device = static_cast<SDL_AudioDeviceID>(device_);
    SDL_LockAudioDevice(device);
    // Mix_AllocateChannels(-1) reports the channel count without changing it. Marking which
    // channels are busy before the play lets the code find the one the clip took afterwards. The
    // lock stops the audio thread from mixing in between, so the start frame matches the first
    // captured sample.
    const int channels = Mix_AllocateChannels(-1);
    std::vector<bool> busy(static_cast<std::size_t>(channels));
    for (int i = 0; i < channels; ++i)
        busy[static_cast<std::size_t>(i)] = Mix_Playing(i) != 0;
    const platform::VoiceId voice = mixer_.play(clip, startTime, loops, transform);
    const std::string name = std::filesystem::path(named->second).stem().string();
    if (voice != 0 && isMusic(named->second)) {
        tracks_.push_back({name, framesMixed_.load()});
    } else if (voice != 0) {
        for (int i = 0; i < channels; ++i) {
            // The first channel that was idle and now plays is the new voice. If none changed, the
            // effect is not recorded.
            if (busy[static_cast<std::size_t>(i)] || Mix_Playing(i) == 0) continue;
            effects_.push_back({name, framesMixed_.load(), {}});
            // A deque keeps earlier elements in place on push_back, so this pointer stays valid
            // while the audio thread writes through it.
            Mix_RegisterEffect(i, &MixTap::capture, nullptr, &effects_.back());
            break;
        }
    }
    SDL_UnlockAudioDevice(device);
    return voice;
}

void MixTap::finish() {
    if (!recording_) return;
    const auto device = static_cast<SDL_AudioDeviceID>(device_);
    SDL_LockAudioDevice(device);
    mixer_.listenToOutput(nullptr);
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
        Mix_UnregisterAllEffects(i);
    recording_ = false;
    SDL_UnlockAudioDevice(device);
}

// count is in samples of interleaved stereo, so the frame count grows by count / 2. The sum is
// scaled but not clamped: 1.2 becomes 39322. The output is clamped: 1.0 becomes 32768, then 32767.
void MixTap::record(const float* summed, const float* limited, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const float in = std::fabs(summed[i]), out = std::fabs(limited[i]);
        summedPeak_ = std::max(summedPeak_, in);
        peak_ = std::max(peak_, out);
        if (in >= 1.0F) ++summedOver_;
        if (out >= 1.0F) ++fullScale_;
        summed_.push_back(static_cast<std::int32_t>(std::lround(summed[i] * FULL_SCALE)));
        output_.push_back(static_cast<std::int16_t>(
            std::clamp(std::lround(limited[i] * FULL_SCALE), -32768L, 32767L)));
    }
    framesMixed_ += count / 2;
}

// Runs on the audio thread before the channel is added into the mix, so stream holds the channel's
// samples before its volume. The stream is read and never changed.
void MixTap::capture(int channel, void* stream, int bytes, void* effect) {
    auto& e = *static_cast<Effect*>(effect);
    // The volume the mixer applies as it adds the channel in.
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    // Channel volume times chunk volume over 128. With a channel at 64 and a chunk at 128 this
    // gives 64, so a sample of 0.5 is recorded as 0.5 × 32768 × 64 / 128 = 8192.
    const int volume =
        Mix_Volume(channel, -1) * (chunk ? chunk->volume : MIX_MAX_VOLUME) / MIX_MAX_VOLUME;
    const auto* samples = static_cast<const float*>(stream);
    const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
    for (std::size_t i = 0; i < count; ++i)
        e.samples.push_back(samples[i] * FULL_SCALE * static_cast<float>(volume) / MIX_MAX_VOLUME);
}
