// soundgen: makes every sound effect and music track of the game.
//
//   soundgen AUDIO_DIR OGG_DIR [--wav DIR] [FILE...]
//
// writes the effects and music into AUDIO_DIR (".ogg" and ".mp3") and the older effect set into
// OGG_DIR; FILE names ("WF-star.ogg", "reverie.mp3", "ogg/step.ogg") limit the run to those.
// --wav keeps the rendered WAV files in DIR for listening.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Dsp.h"
#include "Effects.h"
#include "Encoder.h"
#include "Level.h"
#include "Limiter.h"
#include "WavFile.h"
#include "music/Compositions.h"

namespace fs = std::filesystem;

namespace {

// The game's volumes before the player changes them: effects at full volume, music at the middle
// of its four steps (each step 2.2 times louder than the one below).
constexpr double DEFAULT_SFX_VOLUME = 1.0;
constexpr double DEFAULT_MUSIC_VOLUME = 1.0 / 2.2;
// Music in play, as its mean loudness in dB of full scale: well under every effect, so that even
// the footsteps stand out over its louder passages.
constexpr double MUSIC_IN_PLAY_DB = -29.0;
// Headroom left for the lossy encoders, whose output may overshoot the input's peak a little.
constexpr double EFFECT_PEAK = 0.89;
// Effects heard on every move sound over each other and the music: they keep 3 dB clear of
// full scale between samples too, which takes a further dB under that.
constexpr double EVERY_MOVE_PEAK = 0.63;
// In play, after the game's factors at the default volumes, any two of them over the music's
// loudest beat stay under full scale: each under this...
constexpr double EVERY_MOVE_PEAK_IN_PLAY = 0.38;
// ...and the music under this, which the limiter holds it to.
constexpr double MUSIC_PEAK_IN_PLAY = 0.15;
constexpr double MUSIC_PEAK = 0.8;
// Limiting the music may leave it this far under its level, after at most so many passes.
constexpr double LIMITED_LOSS_DB = 0.1;
constexpr int LIMIT_PASSES = 12;
// A file the peak cap keeps further than this under its level is reported as a failure.
constexpr double SHORTFALL_DB = 0.5;
constexpr int OGG_QUALITY = 4;
// Samples of the loop's own neighbours given to the MP3 encoder at each edge of a track.
constexpr unsigned LOOP_CONTEXT = 1152;

struct Job {
    std::string label;  // "audio/WF-star.ogg"
    fs::path target;
    std::function<Stereo()> render;
    bool stereo = false;
    bool music = false;
    bool everyMove = false;
    double inPlayDb = 0.0;
    // The game's volume for it at the default settings: its factor times the volume, at most 1.
    double gain = 1.0;
};

double toDb(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

std::uint32_t serialFor(const std::string& label) {
    std::uint32_t h = 2166136261u;  // FNV-1a: a fixed, distinct stream serial per file
    for (char c : label)
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h & 0x7FFFFFFF;
}

// The loop with its own end before it and its own start after it.
Stereo withLoopContext(const Stereo& loop) {
    const std::size_t n = loop.size(), c = std::min<std::size_t>(LOOP_CONTEXT, n);
    Stereo out;
    out.resize(n + 2 * c);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t from = (i + n - c) % n;
        out.left[i] = loop.left[from];
        out.right[i] = loop.right[from];
    }
    return out;
}

bool wanted(const Job& job, const std::vector<std::string>& only) {
    if (only.empty()) return true;
    const std::string file = job.target.filename().string();
    return std::any_of(only.begin(), only.end(),
                       [&](const std::string& o) { return o == file || o == job.label; });
}

bool make(const Job& job, const fs::path& work, const fs::path& keepWav) {
    Stereo audio = job.render();
    const double wanted = std::pow(10.0, job.inPlayDb / 20.0) / job.gain;
    double reached = 0.0;
    if (job.music) {
        // Limiting takes a little of the level, which the next pass gives back, until what is
        // lost no longer counts.
        const double enough = wanted * std::pow(10.0, -LIMITED_LOSS_DB / 20.0);
        for (int pass = 0; pass < LIMIT_PASSES && reached < enough; ++pass) {
            level::toMeanLoudness(audio, wanted, MUSIC_PEAK);
            limitPeaks(audio, MUSIC_PEAK_IN_PLAY / job.gain);
            reached = level::meanLoudness(audio);
        }
    } else {
        level::tidyEdges(audio);
        const double peakCap = job.everyMove
                                   ? std::min(EVERY_MOVE_PEAK, EVERY_MOVE_PEAK_IN_PLAY / job.gain)
                                   : EFFECT_PEAK;
        reached = level::toLoudness(audio, wanted, peakCap);
    }
    const double inPlayDb = toDb(reached * job.gain);
    if (inPlayDb < job.inPlayDb - SHORTFALL_DB) {
        std::cerr << "soundgen: " << job.label << " reaches only " << inPlayDb << " dB in play of "
                  << job.inPlayDb << " before it clips\n";
        return false;
    }
    // Named after the whole label: the two folders share file names.
    std::string stem = job.label;
    std::replace(stem.begin(), stem.end(), '/', '_');
    const fs::path wav = (keepWav.empty() ? work : keepWav) / (stem + ".wav");
    if (!writeWav(wav.string(), job.music ? withLoopContext(audio) : audio, job.stereo)) {
        std::cerr << "soundgen: cannot write " << wav << "\n";
        return false;
    }
    const bool ok = job.music ? encoder::toLoopMp3(wav.string(), job.target.string(), LOOP_CONTEXT)
                              : encoder::toOgg(wav.string(), job.target.string(), OGG_QUALITY,
                                               serialFor(job.label));
    std::printf("%-32s %6.2f s  peak %.3f  in play %6.1f dB (file %6.1f dB)\n", job.label.c_str(),
                static_cast<double>(audio.size()) / dsp::SAMPLE_RATE, peakOf(audio), inPlayDb,
                toDb(reached));
    if (keepWav.empty()) fs::remove(wav);
    return ok;
}

std::vector<Job> allJobs(const fs::path& audioDir, const fs::path& oggDir) {
    std::vector<Job> jobs;
    auto addEffects = [&](const std::vector<EffectSpec>& specs, const fs::path& dir,
                          const std::string& folder) {
        for (const EffectSpec& e : specs) {
            jobs.push_back({folder + "/" + e.name + ".ogg", dir / (e.name + ".ogg"), e.render,
                            e.stereo, false, e.everyMove, inPlayDb(e.importance),
                            std::min(1.0, DEFAULT_SFX_VOLUME * e.factor)});
        }
    };
    addEffects(gameEffects(), audioDir, "audio");
    addEffects(olderEffects(), oggDir, "ogg");
    struct Track {
        std::string name;
        Song (*compose)();
        double factor;  // the game's loudness factor for the track
    };
    const std::vector<Track> music{
        {"reverie", compositions::reverie, 1.0},
        {"catnmouse", compositions::catAndMouse, 1.0},
        {"handsoftime", compositions::handsOfTime, 0.7},
        {"emptyrooms", compositions::emptyRooms, 1.0},
        {"pastevents", compositions::pastEvents, 1.0},
        {"donotenter", compositions::doNotEnter, 1.0},
        {"WF-black-cloud", compositions::blackCloud, 2.0},
    };
    for (const Track& t : music) {
        jobs.push_back({"audio/" + t.name + ".mp3", audioDir / (t.name + ".mp3"),
                        [compose = t.compose] { return compose().renderTrack(); }, true, true,
                        false, MUSIC_IN_PLAY_DB, std::min(1.0, DEFAULT_MUSIC_VOLUME * t.factor)});
    }
    return jobs;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path keepWav;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--wav" && i + 1 < args.size()) {
            keepWav = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() < 2) {
        std::cerr << "usage: soundgen AUDIO_DIR OGG_DIR [--wav DIR] [FILE...]\n";
        return 2;
    }
    const fs::path audioDir = positional[0], oggDir = positional[1];
    const std::vector<std::string> only(positional.begin() + 2, positional.end());
    char pattern[] = "/tmp/soundgen-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("soundgen: mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    try {
        fs::create_directories(audioDir);
        fs::create_directories(oggDir);
        if (!keepWav.empty()) fs::create_directories(keepWav);
        std::vector<Job> jobs;
        for (const Job& job : allJobs(audioDir, oggDir)) {
            if (wanted(job, only)) jobs.push_back(job);
        }
        // Each file is made on its own, so a few workers share them; the order does not matter.
        std::atomic<std::size_t> next{0};
        std::atomic<bool> ok{true};
        const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w) {
            pool.emplace_back([&] {
                for (std::size_t i = next++; i < jobs.size(); i = next++) {
                    if (!make(jobs[i], work, keepWav)) ok = false;
                }
            });
        }
        for (std::thread& t : pool)
            t.join();
        fs::remove_all(work);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        fs::remove_all(work);
        return 1;
    }
}
