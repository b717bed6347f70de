/*
 * Drives SDL2_mixer for the sound backend: open initialises audio once and reads back the output
 * rate and frame size that load and playChunk use to turn milliseconds into bytes. A clip is
 * either a decoded chunk played on one of 64 channels or streamed music on a single slot, and each
 * play hands out a new VoiceId kept in channels_ or music_. The mixer's finish call-backs run on
 * the audio thread and queue (slot, voice) pairs in a shared Completions, which takeFinished
 * drains on the main thread, releasing the matching slots. When the output is in floats, a
 * post-mix hook runs each buffer through the limiter and an optional listener.
 */
#include "platform/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/OutputLimiter.h"
#include "platform/RegularFile.h"
#include "platform/Sound.h"
#include "platform/System.h"

namespace platform {

namespace {

// Mixer channels allocated, and the size of channelVoice; channel slots run from 0 to CHANNELS -
// 1.
constexpr int CHANNELS = 64;
// Requested rate; the device may grant another, which open reads back into frequency_.
constexpr int FREQUENCY = 44100;
constexpr int CHUNK_SIZE = 2048;

void report(const std::string& line) {
    warn("Sound: " + line);
}

// Written by the mixer's call-backs on the audio thread, read on the main thread. The voice
// playing in each slot is published before the slot starts, so a completion always names the
// voice it belongs to, even when the main thread has reused the slot since.
struct Completions {
    std::mutex mutex;
    std::vector<std::pair<int, VoiceId>> done;  // (slot, voice)
    std::atomic<VoiceId> channelVoice[CHANNELS] = {};
    std::atomic<VoiceId> musicVoice{0};
};

// Allocated once and never deleted, so it outlives every static destructor and a late call-back
// never meets a destroyed object.
Completions& completions() {
    static Completions* c = new Completions;
    return *c;
}

// Runs on the audio thread when a channel ends; it reads the voice published for the slot before
// locking, and ignores channel numbers outside the table.
void SDLCALL channelDone(int channel) {
    if (channel < 0 || channel >= CHANNELS) return;
    Completions& c = completions();
    VoiceId voice = c.channelVoice[channel].load();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.done.emplace_back(channel, voice);
}

// Music has one slot, queued as -1, which takeFinished matches as MUSIC_SLOT.
void SDLCALL musicDone() {
    Completions& c = completions();
    VoiceId voice = c.musicVoice.load();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.done.emplace_back(-1, voice);
}

// Maps 0..1 onto 0..MIX_MAX_VOLUME, clamping above 1: 0.5 gives lround(0.5 * 128) = 64; zero,
// negative and NaN give 0.
int mixVolume(double volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME));
}

// The near side stays full and the far side is scaled: pan 0.5 gives left lround(255 * 0.5) = 128
// and right 255; an out-of-range or NaN pan is centred.
void applyPan(int channel, double pan) {
    if (!(pan >= -1 && pan <= 1)) pan = 0;
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
    Mix_SetPanning(channel, left, right);
}

// Compares the last four characters case-insensitively, so "song.MP3" counts too.
bool endsWithMp3(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".mp3";
}

// The file for the decoder, opened without waiting; a pipe, a device or a file larger than any
// sound is refused.
SDL_RWops* openSoundFile(const std::string& path, std::string* error) {
    RegularFile::Outcome outcome = RegularFile::Outcome::MISSING;
    std::string why;
    const int fd = RegularFile::open(path, Sound::MAX_FILE_BYTES, outcome, why);
    // On success fdopen takes over the descriptor; when it fails the descriptor is closed here
    // instead.
    FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !stream) {
        why = std::strerror(errno);
        ::close(fd);
    }
    // With SDL_TRUE the RWops closes the stream when it is freed, so from here on the stream
    // belongs to file.
    SDL_RWops* file = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (stream && !file) {
        why = SDL_GetError();
        std::fclose(stream);
    }
    // error may be null; it is written only on failure.
    if (!file && error) *error = path + ": " + why;
    return file;
}

// Owns a decoded chunk, freed with the clip; its length is in milliseconds.
class ChunkClip : public SoundClip {
  public:
    ChunkClip(Mix_Chunk* chunk, double length) : chunk_(chunk), length_(length) {}
    ~ChunkClip() override { Mix_FreeChunk(chunk_); }
    ChunkClip(const ChunkClip&) = delete;
    ChunkClip& operator=(const ChunkClip&) = delete;
    double length() const override { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }

  private:
    Mix_Chunk* chunk_;
    double length_;
};

// Owns a streamed music handle, freed with the clip; its length is in milliseconds, 0 when the
// decoder cannot tell.
class MusicClip : public SoundClip {
  public:
    MusicClip(Mix_Music* music, double length) : music_(music), length_(length) {}
    ~MusicClip() override { Mix_FreeMusic(music_); }
    MusicClip(const MusicClip&) = delete;
    MusicClip& operator=(const MusicClip&) = delete;
    double length() const override { return length_; }
    Mix_Music* music() const { return music_; }

  private:
    Mix_Music* music_;
    double length_;
};

}  // namespace

// Read by the post-mix hook on the audio thread; channels is the output count, which turns a
// sample count into frames for the limiter.
struct MixerBackend::Output {
    Output(int frequency, int outputs) : limiter(frequency, outputs), channels(outputs) {}
    OutputLimiter limiter;
    int channels;
    std::mutex mutex;  // the listener, set on the main thread
    OutputListener listener;
    std::vector<float> summed;  // the buffer before the limiter, for the listener
};

MixerBackend::MixerBackend() = default;

// Unhooks the call-backs before halting, so the halts queue nothing; then frees each voice's
// borrowed chunk and drops queued reports before closing audio.
MixerBackend::~MixerBackend() {
    if (state_ != OpenState::OPEN) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Voice& v : channels_)
        release(v);
    release(music_);
    {
        std::lock_guard<std::mutex> lock(completions().mutex);
        completions().done.clear();
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::available() {
    return open();
}

// Tries once: state_ becomes FAILED before any step, so a failed attempt at any return keeps every
// later call from retrying.
bool MixerBackend::open() {
    if (state_ != OpenState::NOT_TRIED) return state_ == OpenState::OPEN;
    state_ = OpenState::FAILED;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report(std::string("no audio, sounds stay silent: ") + SDL_GetError());
        return false;
    }
    const int decoders = MIX_INIT_OGG | MIX_INIT_MP3;
    // Missing decoders are only reported; the output is still opened.
    if ((Mix_Init(decoders) & decoders) != decoders) {
        report(std::string("some decoders are missing: ") + Mix_GetError());
    }
    // The format stays as asked; the audio system converts it for the device.
    if (Mix_OpenAudio(FREQUENCY, AUDIO_F32SYS, 2, CHUNK_SIZE) != 0) {
        report(std::string("cannot open the audio output, sounds stay silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    int outputs = 0;
    // The granted spec may differ from the request; frameBytes_ is bytes per sample frame, e.g.
    // 32-bit floats in stereo give 4 * 2 = 8.
    Mix_QuerySpec(&frequency_, &format, &outputs);
    frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * outputs;
    // The limiter works on floats, so it is hooked only when the granted format is AUDIO_F32SYS.
    if (format == AUDIO_F32SYS) {
        output_ = std::make_unique<Output>(frequency_, outputs);
        Mix_SetPostMix(&MixerBackend::limitOutput, output_.get());
    } else {
        report("the output is not mixed in floats; sounds that meet may clip");
    }
    Mix_AllocateChannels(CHANNELS);
    // One Voice per channel; channels_ stays empty unless audio opened.
    channels_.assign(CHANNELS, Voice{});
    Mix_ChannelFinished(channelDone);
    Mix_HookMusicFinished(musicDone);
    state_ = OpenState::OPEN;
    return true;
}

std::shared_ptr<SoundClip> MixerBackend::load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<SoundClip> {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    if (!open()) return fail("no audio output");
    SDL_RWops* file = openSoundFile(path, error);
    if (!file) return nullptr;
    // Only the name picks streaming; the 1 passed to either loader hands file over to it.
    if (endsWithMp3(path)) {
        // The decoder is chosen by the data, not the name.
        Mix_Music* music = Mix_LoadMUS_RW(file, 1);
        if (!music) return fail(Mix_GetError());
        // Seconds, or a value not above 0 when unknown; kept as milliseconds, 0 when unknown.
        double seconds = Mix_MusicDuration(music);
        return std::make_shared<MusicClip>(music, seconds > 0 ? seconds * 1000.0 : 0.0);
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk) return fail(Mix_GetError());
    // Length from the decoded byte count: 352800 bytes at 8 bytes per frame is 44100 frames, 1000
    // ms at 44100 Hz.
    double frames = frameBytes_ > 0 ? double(chunk->alen) / frameBytes_ : 0.0;
    return std::make_shared<ChunkClip>(chunk, frequency_ > 0 ? frames * 1000.0 / frequency_ : 0);
}

VoiceId MixerBackend::play(const std::shared_ptr<SoundClip>& clip, double startTime, int loops,
                           const SoundTransform& transform) {
    if (!clip || !open()) return 0;
    // A negative or NaN start becomes 0; loops counts plays, so anything below 1 plays once.
    if (!(startTime >= 0)) startTime = 0;
    loops = std::max(loops, 1);
    if (dynamic_cast<const MusicClip*>(clip.get())) {
        return playMusic(clip, startTime, loops, transform);
    }
    return playChunk(clip, startTime, loops, transform);
}

VoiceId MixerBackend::playChunk(const std::shared_ptr<SoundClip>& clip, double startTime, int loops,
                                const SoundTransform& transform) {
    const auto* chunkClip = dynamic_cast<const ChunkClip*>(clip.get());
    if (!chunkClip) return 0;
    Mix_Chunk* chunk = chunkClip->chunk();
    Mix_Chunk* part = nullptr;
    // A late start plays a chunk that borrows the clip's buffer from a whole-frame offset on: 500
    // ms at 44100 Hz and 8-byte frames is 22050 * 8 = 176400 bytes.
    if (startTime > 0) {
        auto offset =
            static_cast<Uint32>(startTime * frequency_ / 1000.0) * static_cast<Uint32>(frameBytes_);
        // A start at or past the end plays nothing.
        if (offset >= chunk->alen) return 0;
        // The borrowed chunk is freed with the voice in release; the Voice keeps the clip, so the
        // buffer it points into lives at least as long.
        part = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (!part) return 0;
        chunk = part;
    }
    int slot = -1;
    // A slot is free only when no voice holds it and the mixer has stopped it, so a channel whose
    // completion is still queued is not reused.
    for (int i = 0; i < CHANNELS; ++i) {
        if (channels_[i].id == 0 && !Mix_Playing(i)) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        Mix_FreeChunk(part);
        return 0;
    }
    VoiceId id = nextVoice_++;
    // Published before the channel starts, so channelDone for this play reads this id.
    completions().channelVoice[slot].store(id);
    Mix_Volume(slot, mixVolume(transform.volume));
    applyPan(slot, transform.pan);
    // The channel's loop count is repeats after the first play, hence loops - 1.
    if (Mix_PlayChannel(slot, chunk, loops - 1) < 0) {
        Mix_FreeChunk(part);
        return 0;
    }
    // startTicks and startTime let position estimate the play point from elapsed ticks.
    channels_[slot] = Voice{id, clip, part, SDL_GetTicks64(), startTime, loops};
    return id;
}

VoiceId MixerBackend::playMusic(const std::shared_ptr<SoundClip>& clip, double startTime, int loops,
                                const SoundTransform& transform) {
    const auto* musicClip = dynamic_cast<const MusicClip*>(clip.get());
    // The earlier music voice is halted and released first; its finish report carries the old id,
    // which takeFinished then no longer finds in music_.
    if (music_.id != 0) stop(music_.id);
    VoiceId id = nextVoice_++;
    completions().musicVoice.store(id);
    Mix_VolumeMusic(mixVolume(transform.volume));
    if (Mix_PlayMusic(musicClip->music(), loops) < 0) return 0;
    // Set after starting, in seconds.
    if (startTime > 0) Mix_SetMusicPosition(startTime / 1000.0);
    music_ = Voice{id, clip, nullptr, SDL_GetTicks64(), startTime, loops};
    return id;
}

// nextVoice_ starts at 1, so 0 is never handed out and never matches, not even the empty slots
// whose id is 0.
bool MixerBackend::findVoice(VoiceId voice, int& slot) {
    if (voice == 0) return false;
    if (music_.id == voice) {
        slot = MUSIC_SLOT;
        return true;
    }
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        if (channels_[i].id == voice) {
            slot = i;
            return true;
        }
    }
    return false;
}

// Frees only the borrowed start-offset chunk; the clip's own chunk goes with the last holder of
// the shared clip.
void MixerBackend::release(Voice& voice) {
    if (voice.part) Mix_FreeChunk(voice.part);
    voice = Voice{};
}

// The report the halt queues finds the slot released or reused by the time takeFinished reads it,
// so a stopped voice never comes back as finished.
void MixerBackend::stop(VoiceId voice) {
    int slot = 0;
    if (!findVoice(voice, slot)) return;
    if (slot == MUSIC_SLOT) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(slot);
    }
    release(slotVoice(slot));
}

// Music takes volume only; pan applies to channels alone.
void MixerBackend::setTransform(VoiceId voice, const SoundTransform& transform) {
    int slot = 0;
    if (!findVoice(voice, slot)) return;
    if (slot == MUSIC_SLOT) {
        Mix_VolumeMusic(mixVolume(transform.volume));
        return;
    }
    Mix_Volume(slot, mixVolume(transform.volume));
    applyPan(slot, transform.pan);
}

// Estimated in milliseconds from ticks since start. Past the end a single play stays at length; a
// looped one wraps over the part after startTime: start 200, length 1000, 2300 ms in gives at
// 2500, then 200 + fmod(2300, 800) = 900.
double MixerBackend::position(VoiceId voice) {
    int slot = 0;
    if (!findVoice(voice, slot)) return 0;
    const Voice& v = slotVoice(slot);
    double at = v.startTime + double(SDL_GetTicks64() - v.startTicks);
    double length = v.clip->length();
    if (length <= 0 || at < length) return at;
    if (v.loops <= 1 || length <= v.startTime) return length;
    return v.startTime + std::fmod(at - v.startTime, length - v.startTime);
}

// Without a float output there is no hook to listen through; the lock keeps the audio thread from
// calling a listener while it is replaced.
void MixerBackend::listenToOutput(OutputListener listener) {
    if (!output_) return;
    std::lock_guard<std::mutex> lock(output_->mutex);
    output_->listener = std::move(listener);
}

// The post-mix hook on the audio thread: stream holds interleaved floats limited in place, and the
// limiter counts frames, so 2048 bytes in stereo are 512 samples, 256 frames.
void MixerBackend::limitOutput(void* output, std::uint8_t* stream, int bytes) {
    auto& out = *static_cast<Output*>(output);
    auto* samples = reinterpret_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
    std::lock_guard<std::mutex> lock(out.mutex);
    // Copied before limiting, since process overwrites the buffer.
    if (out.listener) out.summed.assign(samples, samples + count);
    out.limiter.process(samples, count / static_cast<std::size_t>(out.channels));
    if (out.listener) out.listener(out.summed.data(), samples, count);
}

// Swaps the queue out under the lock, so the audio thread waits only for the swap.
void MixerBackend::takeFinished(std::vector<VoiceId>& out) {
    std::vector<std::pair<int, VoiceId>> done;
    {
        std::lock_guard<std::mutex> lock(completions().mutex);
        done.swap(completions().done);
    }
    for (const auto& [slot, voice] : done) {
        // Checks the channel index before slotVoice uses it on channels_.
        if (slot != MUSIC_SLOT && (slot < 0 || slot >= static_cast<int>(channels_.size()))) {
            continue;
        }
        Voice& v = slotVoice(slot);
        // A stopped voice was released already; its late report names a voice no slot holds.
        if (v.id == 0 || v.id != voice) continue;
        release(v);
        out.push_back(voice);
    }
}

}  // namespace platform
