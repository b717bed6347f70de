#pragma once

#include <string>
#include <string_view>
#include <vector>

// A note of a score: times in beats, pitch as a MIDI number.
struct ScoreNote {
    double beat = 0.0;
    double beats = 1.0;
    double midi = 60.0;
    double velocity = 0.8;
};

// A chord symbol ("Dmaj7", "F#m7", "Bbsus2") held for a number of beats.
struct ChordSpan {
    int root = 0;                // pitch class, 0 = C
    std::vector<int> intervals;  // semitones above the root, root first
    double beat = 0.0;
    double beats = 4.0;
};

using Progression = std::vector<ChordSpan>;

// Notation helpers. A melody is written "e5/1 d5/.5 c#5/.5 r/2 | g4/4": pitch (or r for a rest)
// and length in beats; a token without "/" keeps the previous length; "|" marks bars and is
// skipped. A progression is written "Dmaj7/4 Bm7/4"; lengths default to one bar.
namespace score {

double pitch(std::string_view name);  // "c#4" -> 61
std::vector<ScoreNote> melody(std::string_view text, double startBeat, double velocity);
// Length of a melody text in beats, rests included.
double beatsOf(std::string_view text);
Progression progression(std::string_view text, double beatsPerBar);

// The chords starting within [fromBar, toBar) of a progression.
Progression bars(const Progression& chords, double beatsPerBar, int fromBar, int toBar);

// Each chord voiced close around `centre`, notes that stay from one chord to the next tied over.
std::vector<ScoreNote> held(const Progression& chords, int centre, double velocity);

// Chord tones counted upward from `lowest` (tone 0 is the first chord tone at or above it),
// stepping through `pattern` every `step` beats; a negative index rests.
std::vector<ScoreNote> arpeggio(const Progression& chords, const std::vector<int>& pattern,
                                double step, int lowest, double noteBeats, double velocity);

// A bass figure repeated over each chord: tokens "R/2 5/1 8/1 r/1" with R root, 3 third, 5 fifth,
// 7 seventh, 8 octave, -5 fifth below, r rest; `octave` is the MIDI note of C the root sits on.
std::vector<ScoreNote> bassLine(const Progression& chords, std::string_view figure, int octave,
                                double velocity);

// A drum pattern "x.o." repeated from `from` to `to` beats, one step per character: x hit,
// o soft hit, . nothing.
std::vector<ScoreNote> rhythm(std::string_view pattern, double step, double from, double to,
                              double midi, double velocity);

// Appends `more` to `notes`.
void append(std::vector<ScoreNote>& notes, const std::vector<ScoreNote>& more);

}  // namespace score
