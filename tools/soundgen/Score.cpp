/*
 * Parses a small text notation into notes and chords: whitespace-separated tokens, '|' bar marks
 * ignored, each a name with an optional '/length' in beats. melody and progression lay tokens end
 * to end; held, arpeggio, bassLine and rhythm turn a progression or a pattern into ScoreNotes of
 * start beat, length, MIDI pitch and velocity. A written length carries over to later tokens in
 * melody, beatsOf and within each chord of bassLine, while each progression token without one
 * takes a full bar.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

namespace score {

namespace {

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        // A lone "|" is dropped; '|' attached to other text stays in the token.
        if (i > start && text.substr(start, i - start) != "|") {
            out.push_back(text.substr(start, i - start));
        }
    }
    return out;
}

// The letter is case-insensitive and a following '#' or 'b' shifts it a semitone, wrapped into
// 0..11: "Cb" gives 11, "B#" gives 0. `used` reports how many characters the name took.
int pitchClass(std::string_view name, std::size_t& used) {
    static const std::map<char, int> NATURAL{{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                             {'g', 7}, {'a', 9}, {'b', 11}};
    if (name.empty()) throw std::invalid_argument("empty pitch");
    const auto it =
        NATURAL.find(static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    if (it == NATURAL.end()) throw std::invalid_argument("bad pitch: " + std::string(name));
    int pc = it->second;
    used = 1;
    if (name.size() > 1 && name[1] == '#') {
        ++pc;
        used = 2;
    } else if (name.size() > 1 && name[1] == 'b') {
        --pc;
        used = 2;
    }
    return (pc + 12) % 12;
}

// Intervals in semitones above the root; 14 is the ninth an octave up.
std::vector<int> quality(std::string_view q) {
    static const std::map<std::string_view, std::vector<int>> QUALITIES{
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},      {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},     {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},       {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},  {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},      {"dim", {0, 3, 6}},
        {"m7b5", {0, 3, 6, 10}},   {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"5", {0, 7}},
        {"7sus4", {0, 5, 7, 10}},  {"mmaj7", {0, 3, 7, 11}},
    };
    const auto it = QUALITIES.find(q);
    if (it == QUALITIES.end()) throw std::invalid_argument("bad chord quality: " + std::string(q));
    return it->second;
}

// Splits "name/length" into its parts; no "/" leaves `length` as it was.
std::string_view split(std::string_view token, double& length) {
    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos) return token;
    // std::stod throws on a length that is not a number.
    length = std::stod(std::string(token.substr(slash + 1)));
    return token.substr(0, slash);
}

// The chord's notes from `lowest` upward, four octaves' worth.
std::vector<int> tonesFrom(const ChordSpan& c, int lowest) {
    std::vector<int> pcs;
    for (int iv : c.intervals)
        pcs.push_back((c.root + iv) % 12);
    std::sort(pcs.begin(), pcs.end());
    pcs.erase(std::unique(pcs.begin(), pcs.end()), pcs.end());
    std::vector<int> out;
    for (int note = lowest; out.size() < pcs.size() * 4; ++note) {
        // The double modulo keeps negative notes in 0..11.
        if (std::find(pcs.begin(), pcs.end(), ((note % 12) + 12) % 12) != pcs.end()) {
            out.push_back(note);
        }
    }
    return out;
}

}  // namespace

double pitch(std::string_view name) {
    std::size_t used = 0;
    const int pc = pitchClass(name, used);
    const int octave = std::stoi(std::string(name.substr(used)));
    // Octave numbering puts C4 at 60 and A4 at 69; std::stoi throws if no octave follows the name.
    return 12.0 * (octave + 1) + pc;
}

std::vector<ScoreNote> melody(std::string_view text, double startBeat, double velocity) {
    std::vector<ScoreNote> out;
    double beat = startBeat, length = 1.0;
    for (std::string_view token : tokens(text)) {
        const std::string_view name = split(token, length);
        // "r" is a rest: nothing is added but the beat still advances.
        if (name != "r") out.push_back({beat, length, pitch(name), velocity});
        beat += length;
    }
    return out;
}

double beatsOf(std::string_view text) {
    double beats = 0.0, length = 1.0;
    for (std::string_view token : tokens(text)) {
        split(token, length);
        beats += length;
    }
    return beats;
}

Progression progression(std::string_view text, double beatsPerBar) {
    Progression out;
    double beat = 0.0;
    for (std::string_view token : tokens(text)) {
        double length = beatsPerBar;
        const std::string_view name = split(token, length);
        std::size_t used = 0;
        ChordSpan span;
        span.root = pitchClass(name, used);
        span.intervals = quality(name.substr(used));
        span.beat = beat;
        span.beats = length;
        out.push_back(span);
        beat += length;
    }
    return out;
}

// Keeps chords whose start beat falls in bars [fromBar, toBar), with a small tolerance; with 4
// beats per bar, bars 2 to 4 take starts 8 up to 16. Chords are not trimmed and keep their
// absolute beats.
Progression bars(const Progression& chords, double beatsPerBar, int fromBar, int toBar) {
    Progression out;
    for (const ChordSpan& c : chords) {
        if (c.beat >= fromBar * beatsPerBar - 1e-9 && c.beat < toBar * beatsPerBar - 1e-9) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<ScoreNote> held(const Progression& chords, int centre, double velocity) {
    std::vector<ScoreNote> out;
    std::map<int, std::size_t> sounding;  // MIDI note -> index in `out`
    for (const ChordSpan& c : chords) {
        std::map<int, std::size_t> next;
        for (int iv : c.intervals) {
            // Only the interval is reduced mod 12, then the note is folded into [centre-6,
            // centre+6): centre 60, root 9, interval 4 gives 13, raised to 61.
            int note = c.root + iv % 12;
            while (note < centre - 6)
                note += 12;
            while (note >= centre + 6)
                note -= 12;
            // A pitch already placed for this chord is not added twice.
            if (next.count(note) != 0) continue;
            const auto it = sounding.find(note);
            // A pitch sounding in the previous chord is lengthened rather than restruck.
            if (it != sounding.end()) {
                out[it->second].beats += c.beats;
                next[note] = it->second;
            } else {
                out.push_back({c.beat, c.beats, static_cast<double>(note), velocity});
                next[note] = out.size() - 1;
            }
        }
        // Pitches missing from this chord drop out, so a later return starts a new note.
        sounding = std::move(next);
    }
    return out;
}

std::vector<ScoreNote> arpeggio(const Progression& chords, const std::vector<int>& pattern,
                                double step, int lowest, double noteBeats, double velocity) {
    std::vector<ScoreNote> out;
    for (const ChordSpan& c : chords) {
        const std::vector<int> tones = tonesFrom(c, lowest);
        std::size_t k = 0;
        // Steps through the chord every `step` beats; a negative pattern entry rests, and the
        // index wraps over the chord's tones.
        for (double b = 0.0; b < c.beats - 1e-9; b += step, ++k) {
            const int index = pattern[k % pattern.size()];
            if (index < 0) continue;
            const int note = tones[static_cast<std::size_t>(index) % tones.size()];
            out.push_back({c.beat + b, noteBeats, static_cast<double>(note), velocity});
        }
    }
    return out;
}

std::vector<ScoreNote> bassLine(const Progression& chords, std::string_view figure, int octave,
                                double velocity) {
    std::vector<ScoreNote> out;
    const std::vector<std::string_view> steps = tokens(figure);
    for (const ChordSpan& c : chords) {
        const int root = octave + c.root;
        double b = 0.0, length = 1.0;
        // Figure names pick the note: "3" the chord's second interval, "5" a fifth up, "-5" a
        // fifth down, "7" the fourth interval or else 10, "8" the octave, "r" a rest, and anything
        // else the root; `octave` is added to the root's pitch class.
        for (std::size_t k = 0; b < c.beats - 1e-9; ++k) {
            const std::string_view name = split(steps[k % steps.size()], length);
            // A step is cut at the chord's end: in a 3-beat chord, "1/2 5/2" gives the root for 2
            // beats and the fifth for 1.
            const double take = std::min(length, c.beats - b);
            int note = root;
            if (name == "3") note = root + c.intervals[1];
            if (name == "5") note = root + 7;
            if (name == "-5") note = root - 5;
            if (name == "7") note = root + (c.intervals.size() > 3 ? c.intervals[3] : 10);
            if (name == "8") note = root + 12;
            if (name != "r") out.push_back({c.beat + b, take, static_cast<double>(note), velocity});
            b += take;
        }
    }
    return out;
}

std::vector<ScoreNote> rhythm(std::string_view pattern, double step, double from, double to,
                              double midi, double velocity) {
    std::vector<ScoreNote> out;
    std::size_t k = 0;
    // The pattern cycles one character per step: 'x' at full velocity, 'o' at half, anything else
    // rests.
    for (double b = from; b < to - 1e-9; b += step, ++k) {
        const char c = pattern[k % pattern.size()];
        if (c == 'x') out.push_back({b, step, midi, velocity});
        if (c == 'o') out.push_back({b, step, midi, velocity * 0.5});
    }
    return out;
}

void append(std::vector<ScoreNote>& notes, const std::vector<ScoreNote>& more) {
    notes.insert(notes.end(), more.begin(), more.end());
}

}  // namespace score
