// Playful music: a sneaking staccato chase in F major.
#include "music/Compositions.h"

namespace compositions {

namespace {

// Eight bars split by '|', each entry pitch/beats with r for a rest; every bar adds up to four
// beats, e.g. the eight .5 entries of the first.
constexpr const char* THEME_A =
    "c5/.5 r/.5 f5/.5 r/.5 a5/.5 g5/.5 f5/.5 r/.5 | d5/.5 r/.5 f5/.5 a5/.5 c6/1 r/1 | "
    "bb5/.5 a5/.5 g5/.5 f5/.5 d5/.5 r/.5 f5/.5 r/.5 | e5/.5 g5/.5 bb5/.5 g5/.5 e5/1 r/1 | "
    "a5/.5 r/.5 a5/.5 bb5/.5 c6/.5 r/.5 a5/.5 r/.5 | f5/.5 r/.5 d5/.5 e5/.5 f5/1 r/1 | "
    "d5/.5 f5/.5 bb5/.5 d6/.5 c6/.5 bb5/.5 a5/.5 g5/.5 | e5/.5 r/.5 g5/.5 r/.5 c5/1 r/1";

constexpr const char* THEME_B =
    "d6/1 c6/.5 bb5/.5 f5/1 r/1 | e5/.5 f5/.5 g5/.5 c6/.5 r/.5 g5/.5 e5/1 | "
    "c6/1 bb5/.5 a5/.5 e5/1 r/1 | f5/.5 g5/.5 a5/.5 d6/.5 r/.5 a5/.5 f5/1 | "
    "bb5/1 a5/.5 g5/.5 d5/1 r/1 | e5/.5 f5/.5 g5/.5 bb5/.5 r/.5 g5/.5 e5/1 | "
    "f5/.5 a5/.5 c6/.5 f6/.5 r/1 c6/.5 a5/.5 | g5/.5 r/.5 e5/.5 r/.5 c5/1 r/1";

}  // namespace

Song catAndMouse() {
    Song song(116.0, 4, 36, 202);
    song.setRoom(0.6, 0.55);
    song.setEcho(0.75, 0.25);
    // The trailing space keeps chords apart once the strings are joined: a + a + b + a gives 32
    // chords and the closing four make 36, the Song's third argument.
    const char* a = "F Dm7 Gm7 C7 F Dm7 Bb C7 ";
    const char* b = "Bb C Am7 Dm7 Gm7 C7 F C7 ";
    const Progression chords =
        score::progression(std::string(a) + a + b + a + "F Dm7 Gm7 C7", song.beatsPerBar());
    const double beats = song.totalBeats();

    Song::Part& bass = song.add(Voice::BASS, 0.75, 0.0, 0.15);
    bass.notes = score::bassLine(chords, "R/.5 r/.5 5/.5 r/.5 8/.5 r/.5 5/.5 3/.5", 36, 0.8);

    // Off-beat pizzicato chords.
    Song::Part& pizz = song.add(Voice::PIZZICATO, 0.6, 0.35, 0.25);
    // Eight half-beat steps fill four beats; the -1 entries fall on each whole beat, so tones 0,
    // 1, 2, 1 sound only on the half beats between.
    pizz.notes = score::arpeggio(chords, {-1, 0, -1, 1, -1, 2, -1, 1}, 0.5, 60, 0.4, 0.6);

    song.add(Voice::SHAKER, 0.5, -0.4, 0.15).notes = score::rhythm("xo", 0.5, 0.0, beats, 0, 0.6);
    song.add(Voice::KICK, 0.6, 0.0, 0.05).notes =
        score::rhythm("x...x...", 0.5, 8.0, beats - 16.0, 0, 0.7);
    song.add(Voice::RIM, 0.5, 0.2, 0.2).notes =
        score::rhythm("..x...x.", 0.5, 8.0, beats - 16.0, 0, 0.6);
    // Little wood-block squeaks during the chase's second theme.
    Song::Part& squeak = song.add(Voice::WOOD_BLOCK, 0.45, -0.5, 0.3, 0.3);
    // Beats 64 to 96 are bars 16 to 24 in 4/4, the span where THEME_B is laid down below.
    squeak.notes = score::rhythm("x..x..x.........", 0.25, 64.0, 96.0, 96, 0.7);

    Song::Part& lead = song.add(Voice::MARIMBA, 0.9, -0.1, 0.3, 0.15);
    song.addLine(lead, THEME_A, 8, 8, 0.8);
    song.addLine(lead, THEME_B, 16, 8, 0.8);
    song.addLine(lead, THEME_A, 24, 8, 0.85);
    // The last theme doubled an octave up by a celesta.
    Song::Part& sparkle = song.add(Voice::CELESTA, 0.35, 0.4, 0.4, 0.2);
    // 24 * 4 is bar 24 counted in beats, where the marimba's last THEME_A starts; each note is a
    // copy, so raising it 12 semitones changes only the celesta's part.
    for (ScoreNote n : score::melody(THEME_A, 24 * 4, 0.6)) {
        n.midi += 12.0;
        sparkle.notes.push_back(n);
    }
    Song::Part& flute = song.add(Voice::FLUTE, 0.35, 0.3, 0.45);
    song.addLine(flute, "f5/4 | e5/4 | e5/4 | f5/4 | d5/4 | e5/4 | c5/4 | bb4/4", 16, 8, 0.5);
    return song;
}

}  // namespace compositions
