/*
 * Turns a finished MixTap recording into a text report. musicOf subtracts each captured effect
 * from the pre-limiter sum to recover the music alone. of() then measures that music with
 * assets_test::Weighted, both as heard and without the low band. It reports loudness per track,
 * each effect's loudness over the music it landed on, and the level the music drops to silence
 * from before a track restarts. Spread gathers one value per effect occurrence and reads the
 * least, median and most from it.
 */
#include "MixReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "assets/SoundMeasures.h"

namespace mix_report {

namespace {

using assets_test::Decoded;
using assets_test::Weighted;

// Momentary loudness: the broadcast measure's 400 ms.
constexpr std::size_t MOMENT = MixTap::RATE * 4 / 10;
// How the ear judges a click: its loudest 50 ms.
constexpr std::size_t CLICK = MixTap::RATE / 20;
// Silence between a track's end and its restart is at least this long.
constexpr std::size_t GAP_SEARCH = MixTap::RATE * 2;

// Each float sample, already in 16-bit units, is rounded and clamped: 40000.0 becomes 32767 and
// -1.4 becomes -1.
Decoded decodedOf(const std::vector<float>& samples) {
    Decoded d;
    d.samples.reserve(samples.size());
    for (float s : samples)
        d.samples.push_back(static_cast<std::int16_t>(std::clamp(std::lround(s), -32768L, 32767L)));
    return d;
}

struct Spread {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    // Sorts, then picks the index nearest share × (n − 1). With 5 values, 0.5 gives index 2 and
    // 1.0 gives index 4. An empty spread must not be asked; of() checks for that before reading.
    double at(double share) {
        std::sort(values.begin(), values.end());
        return values[static_cast<std::size_t>(share * double(values.size() - 1) + 0.5)];
    }
};

// Output longer than 255 characters is cut off by snprintf.
std::string row(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

// The sum is interleaved stereo, so an effect starting at frame 100 is subtracted from sample 200
// onward. Samples past the end of the recording are dropped, and the difference is clamped to 16
// bits.
std::vector<std::int16_t> musicOf(const MixTap& tap) {
    std::vector<std::int32_t> music = tap.summed();
    for (const MixTap::Effect& e : tap.effects()) {
        for (std::size_t i = 0; i < e.samples.size() && 2 * e.startFrame + i < music.size(); ++i)
            music[2 * e.startFrame + i] -= static_cast<std::int32_t>(e.samples[i]);
    }
    std::vector<std::int16_t> out(music.size());
    for (std::size_t i = 0; i < music.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(music[i], -32768, 32767));
    return out;
}

std::string of(const MixTap& tap) {
    std::ostringstream out;
    Decoded music;
    music.samples = musicOf(tap);
    const Weighted heard(music, false), small(music, true);

    out << "Recorded " << row("%.1f", double(music.frames()) / MixTap::RATE) << " s.\n";
    out << row(
        "Sum peak %.2f dBFS, %zu samples at or over full scale; after the limiter %.2f "
        "dBFS, %zu at full scale.\n\n",
        assets_test::toDb(static_cast<double>(tap.summedPeak())), tap.summedOverFullScale(),
        assets_test::toDb(static_cast<double>(tap.peak())), tap.fullScale());

    // Each track from its start to the next start.
    out << "Music in play (LUFS over each stretch a track played; without the band under 200 Hz)\n";
    // Each stretch's LUFS is turned back into mean power with 10^((L + 0.691)/10) and weighted by
    // its length. The sums are divided by the track's total frames and turned back into LUFS. Two
    // equal stretches at −20 and −30 LUFS give −20 + 10·log10(0.55), about −22.6.
    std::map<std::string, std::pair<double, double>> energy;  // sums of frames' powers
    std::map<std::string, std::size_t> frames;
    const auto& tracks = tap.tracks();
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        const std::size_t from = tracks[k].frame;
        // A stretch ends where the next track starts; the last one runs to the end of the
        // recording.
        const std::size_t to = k + 1 < tracks.size() ? tracks[k + 1].frame : music.frames();
        // Skips stretches with no length, such as two starts on the same frame or a start past the
        // recording's end.
        if (to <= from) continue;
        const double n = double(to - from);
        energy[tracks[k].name].first +=
            n * std::pow(10.0, (heard.lufs(from, to - from) + 0.691) / 10);
        energy[tracks[k].name].second +=
            n * std::pow(10.0, (small.lufs(from, to - from) + 0.691) / 10);
        frames[tracks[k].name] += to - from;
    }
    for (const auto& [name, sums] : energy) {
        const double n = double(frames[name]);
        out << row("  %-16s %6.1f s  %6.1f LUFS  %6.1f without the low band\n", name.c_str(),
                   n / MixTap::RATE, -0.691 + 10 * std::log10(sums.first / n),
                   -0.691 + 10 * std::log10(sums.second / n));
    }

    // Effects against the music over the same 400 ms.
    out << "\nEffects in play: loudness over 400 ms from the start (LUFS) and how far it stands\n"
           "over the music in the same 400 ms (dB: least, median, most); the same without the\n"
           "band under 200 Hz. A click's loudest 50 ms against the music, too.\n";
    struct Tally {
        Spread loudness, over, overSmall, click;
    };
    std::map<std::string, Tally> tallies;
    // The sounds of moves, listed even when the play made none of them.
    for (const char* move : {"step", "WF-tile-crack", "WF-jump-landing"})
        tallies[move];
    for (const MixTap::Effect& e : tap.effects()) {
        // An effect whose channel never had its samples captured has nothing to measure.
        if (e.samples.empty()) continue;
        const Decoded d = decodedOf(e.samples);
        const Weighted eh(d, false), es(d, true);
        Tally& t = tallies[e.name];
        // The music is measured over the same 400 ms the effect's own first 400 ms cover, starting
        // at the effect's start frame.
        const double musicHeard = heard.lufs(e.startFrame, MOMENT);
        t.loudness.add(eh.lufs(0, MOMENT));
        t.over.add(eh.lufs(0, MOMENT) - musicHeard);
        t.overSmall.add(es.lufs(0, MOMENT) - small.lufs(e.startFrame, MOMENT));
        t.click.add(eh.loudestLufs(CLICK) - musicHeard);
    }
    out << row("  %-20s %4s %7s  %-19s  %-19s  %s\n", "effect", "n", "LUFS", "over music",
               "over, small speaker", "loudest 50 ms over");
    for (auto& [name, t] : tallies) {
        if (t.loudness.values.empty()) {
            out << row("  %-20s %4d  not heard\n", name.c_str(), 0);
            continue;
        }
        out << row("  %-20s %4zu %7.1f  %5.1f %5.1f %5.1f    %5.1f %5.1f %5.1f    %5.1f\n",
                   name.c_str(), t.loudness.values.size(), t.loudness.at(0.5), t.over.at(0.0),
                   t.over.at(0.5), t.over.at(1.0), t.overSmall.at(0.0), t.overSmall.at(0.5),
                   t.overSmall.at(1.0), t.click.at(0.0));
    }

    // Where the same track started again, the last sound before the silence of its end.
    out << "\nTrack restarts: the level the music falls to silence from as a track ends\n";
    // Only a start that directly follows a start of the same track counts as a restart.
    for (std::size_t k = 1; k < tracks.size(); ++k) {
        if (tracks[k].name != tracks[k - 1].name) continue;
        // Walks back from the restart frame over frames where both channels are exactly zero, at
        // most 2 s (88200 frames). For a restart at frame 100000 it stops at frame 11800 at the
        // earliest. The louder channel of the last frame before that silence is reported.
        std::size_t f = std::min(tracks[k].frame, music.frames());
        const std::size_t stop = f > GAP_SEARCH ? f - GAP_SEARCH : 0;
        while (f > stop && music.at(f - 1, 0) == 0 && music.at(f - 1, 1) == 0)
            --f;
        const int last = f > 0 ? std::max(std::abs(static_cast<int>(music.at(f - 1, 0))),
                                          std::abs(static_cast<int>(music.at(f - 1, 1))))
                               : 0;
        out << row("  %-16s at %6.1f s: from %6.1f dBFS\n", tracks[k].name.c_str(),
                   double(tracks[k].frame) / MixTap::RATE,
                   assets_test::toDb(last / assets_test::FULL_SCALE));
    }
    return out.str();
}

}  // namespace mix_report
