#pragma once

// The mix as the player hears it: a file's level times the game's loudness factor for it and the
// default volumes, measured as the ear weighs loudness.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DecodedSound.h"
#include "app/WrenfoldApp.h"

namespace assets_test {

// The volumes a new player starts with: effects at the top of their four steps, music one step
// under it (each step 2.2 times the one below).
constexpr double DEFAULT_SFX_VOLUME = 1.0;
constexpr double DEFAULT_MUSIC_VOLUME = 1.0 / 2.2;

enum class Kind { REWARD, EVENT, INTERFACE, MOVEMENT };

struct Effect {
    Kind kind;
    bool rings;  // a tone, which must ring out, not stop
};

// Every effect the game plays, by how much it matters.
inline const std::map<std::string, Effect> PLAYED = {
    {"WF-exit", {Kind::REWARD, true}},
    {"WF-star", {Kind::REWARD, true}},
    {"WF-bark-single", {Kind::EVENT, false}},
    {"WF-bite", {Kind::EVENT, false}},
    {"WF-black-cloud-pop", {Kind::EVENT, false}},
    {"WF-block-drop", {Kind::EVENT, false}},
    {"WF-break", {Kind::EVENT, false}},
    {"WF-break2", {Kind::EVENT, false}},
    {"WF-error", {Kind::EVENT, true}},
    {"WF-level-turn", {Kind::EVENT, false}},
    {"WF-level-turn-back", {Kind::EVENT, false}},
    {"WF-lightbeam2", {Kind::EVENT, true}},
    {"WF-tile-crack", {Kind::EVENT, false}},
    {"zap2", {Kind::EVENT, true}},
    {"click", {Kind::INTERFACE, false}},
    {"swoosh", {Kind::INTERFACE, false}},
    {"WF-tooltip", {Kind::INTERFACE, true}},
    {"step", {Kind::MOVEMENT, false}},
    {"WF-jump-landing", {Kind::MOVEMENT, false}},
    {"WF-slide", {Kind::MOVEMENT, false}},
    {"WF-slide2", {Kind::MOVEMENT, false}},
    {"WF-vuzeve-float", {Kind::MOVEMENT, true}},
};

// The older set's files the game still plays.
inline std::string idOf(const std::string& name) {
    return name == "zap2" ? "assets/ogg/zap2.ogg" : "assets/audio/" + name + ".ogg";
}

inline double toDb(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

// The game's factor for a sound asked for by its ".mp3" name; 1 where it has none.
inline double factorOf(const std::string& name) {
    for (const auto& [sound, factor] : WrenfoldApp::RELATIVE_LOUDNESS) {
        if (sound == name + ".mp3") return factor;
    }
    return 1.0;
}

// One second-order section in direct form I.
struct Section {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The broadcast loudness weighting (ITU-R BS.1770): a +4 dB shelf over the presence range and a
// cut of the rumble under 38 Hz, as two sections to run one after the other.
inline std::pair<Section, Section> kWeighting() {
    const double pi = std::acos(-1.0);
    double k = std::tan(pi * 1681.974450955533 / RATE);
    const double q1 = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q1 + k * k;
    const Section shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0,
                        (vh - vb * k / q1 + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                        (1.0 - k / q1 + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / RATE);
    const double q2 = 0.5003270373238773;
    a0 = 1.0 + k / q2 + k * k;
    const Section rumble{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    return {shelf, rumble};
}

// The channel mix through the loudness weighting.
inline std::vector<double> earWeighted(const Decoded& d) {
    auto [shelf, rumble] = kWeighting();
    std::vector<double> out(d.frames());
    for (std::size_t f = 0; f < out.size(); ++f)
        out[f] = rumble(shelf(d.mix(f)));
    return out;
}

// RMS of each stretch of `window` frames, moved a frame at a time (the whole sound when
// shorter).
inline std::vector<double> slidingRms(const std::vector<double>& x, std::size_t window) {
    window = std::min(window, x.size());
    std::vector<double> out;
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= window) sum -= x[i - window] * x[i - window];
        if (i + 1 >= window) out.push_back(std::sqrt(std::max(sum, 0.0) / double(window)));
    }
    return out;
}

// How loud a short effect sounds: its loudest 200 ms, ear-weighted, in dB of full scale.
inline double effectDb(const Decoded& d) {
    const std::vector<double> r = slidingRms(earWeighted(d), RATE / 5);
    return toDb(*std::max_element(r.begin(), r.end()));
}

// How loud a track sounds over its whole length.
inline double trackDb(const Decoded& d) {
    const std::vector<double> w = earWeighted(d);
    double sum = 0.0;
    for (double v : w)
        sum += v * v;
    return toDb(std::sqrt(sum / double(w.size())));
}

// An effect's loudness in play at the default volumes.
inline double effectInPlayDb(const std::string& name, const Decoded& d) {
    return effectDb(d) + toDb(std::min(1.0, DEFAULT_SFX_VOLUME * factorOf(name)));
}

// A track's loudness in play at the default volumes.
inline double trackInPlayDb(const std::string& name, const Decoded& d) {
    return trackDb(d) + toDb(std::min(1.0, DEFAULT_MUSIC_VOLUME * factorOf(name)));
}

}  // namespace assets_test
