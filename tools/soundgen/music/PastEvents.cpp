// Reflective music, also heard over the credits: flowing arpeggios and a flute in C major.
#include "music/Compositions.h"

namespace compositions {

Song pastEvents() {
    Song song(76.0, 4, 24, 505);
    song.setRoom(0.85, 0.5);
    song.setEcho(0.75, 0.3);
    const Progression chords = score::progression(
        "C G Am F C G F G "
        "Am Em F C Dm7 G C Csus4 "
        "F G Em Am Dm7 Fmaj7 Gsus4 G",
        song.beatsPerBar());
    const double bar = song.beatsPerBar();

    song.add(Voice::PAD, 0.5, 0.0, 0.5).notes = score::held(chords, 60, 0.6);
    Song::Part& keys = song.add(Voice::ELECTRIC_PIANO, 0.6, -0.2, 0.35, 0.2);
    // Eight half-beat steps, four beats in all, climb chord tones 0 to 4 and fall back to 1 before
    // the pattern repeats.
    keys.notes = score::arpeggio(chords, {0, 1, 2, 3, 4, 3, 2, 1}, 0.5, 48, 1.0, 0.45);
    Song::Part& bass = song.add(Voice::BASS, 0.55, 0.0, 0.2);
    // The pattern's 2 + 1 + 1 beats fill one bar, and the bass plays only over bars 2 to 24,
    // leaving the opening to pad and keys.
    bass.notes = score::bassLine(score::bars(chords, bar, 2, 24), "R/2 5/1 8/1", 36, 0.65);
    song.add(Voice::SHAKER, 0.3, 0.4, 0.2).notes =
        score::rhythm("ox", 0.5, 8 * bar, 20 * bar, 0, 0.5);

    Song::Part& flute = song.add(Voice::FLUTE, 0.75, 0.15, 0.45, 0.15);
    // Eighteen bars from bar 4 end at bar 22, so the flute falls silent for the last two of the
    // progression's 24 chords.
    song.addLine(flute,
                 "e5/1.5 d5/.5 c5/1 g5/1 | d5/3 r/1 | c5/1 d5/1 e5/1 a5/1 | g5/3 r/1 | "
                 "a5/1.5 g5/.5 e5/1 c5/1 | b4/2 e5/1 g5/1 | a5/1 c6/1 a5/1 f5/1 | g5/3 r/1 | "
                 "f5/1.5 e5/.5 d5/1 a4/1 | b4/1 d5/1 g5/1 b5/1 | c6/2 g5/2 | f5/3 r/1 | "
                 "a5/1.5 g5/.5 f5/1 c5/1 | d5/1 g5/1 b5/1 d6/1 | b5/1.5 a5/.5 g5/1 e5/1 | "
                 "c5/3 r/1 | d5/2 f5/2 | e5/4",
                 4, 18, 0.7);
    return song;
}

}  // namespace compositions
