// Nostalgic music: a music-box waltz in A minor over a ticking clock.
#include "music/Compositions.h"

namespace compositions {

Song handsOfTime() {
    Song song(88.0, 3, 32, 303);
    song.setRoom(0.8, 0.5);
    song.setEcho(1.0, 0.3);
    const char* a = "Am G Fmaj7 E7 Am G Fmaj7 E7 ";
    const char* b = "C G Am Em F C Dm7 E7 ";
    const Progression chords = score::progression(std::string(a) + b + a + b, song.beatsPerBar());
    const double beats = song.totalBeats();

    // The clock: tick on even beats, tock on odd ones, all the way round.
    song.add(Voice::WOOD_BLOCK, 0.22, -0.5, 0.25).notes =
        score::rhythm("x.", 1.0, 0.0, beats, 90, 0.6);
    song.add(Voice::WOOD_BLOCK, 0.22, 0.5, 0.25).notes =
        score::rhythm(".x", 1.0, 0.0, beats, 84, 0.6);

    // Waltz: bass on one, a soft chord on two and three.
    Song::Part& bass = song.add(Voice::BASS, 0.6, 0.0, 0.2);
    bass.notes = score::bassLine(chords, "R/1 r/2 5/1 r/2", 36, 0.7);
    Song::Part& keys = song.add(Voice::ELECTRIC_PIANO, 0.5, 0.1, 0.35);
    for (int tone = 0; tone < 3; ++tone) {
        score::append(keys.notes, score::arpeggio(chords, {-1, tone, tone}, 1.0, 55, 0.8, 0.45));
    }
    song.add(Voice::PAD, 0.35, 0.0, 0.5).notes =
        score::held(score::bars(chords, 3, 16, 32), 64, 0.6);

    Song::Part& box = song.add(Voice::MUSIC_BOX, 0.85, -0.15, 0.45, 0.2);
    song.addLine(box,
                 "e5/2 g5/1 | d5/2 b4/1 | c5/1.5 d5/.5 e5/1 | b4/3 | a4/1 c5/1 f5/1 | "
                 "e5/2 c5/1 | d5/1 f5/1 a5/1 | g#5/3",
                 8, 8, 0.75);
    song.addLine(box,
                 "a5/2 e5/1 | g5/1.5 f5/.5 d5/1 | e5/1 c5/1 a4/1 | b4/2 g#4/1 | "
                 "a4/1 c5/1 e5/1 | d5/1 g5/1 b5/1 | a5/1.5 g5/.5 e5/1 | e5/3",
                 16, 8, 0.75);
    song.addLine(box,
                 "g5/2 e5/1 | d5/2 g5/1 | e5/1.5 d5/.5 c5/1 | b4/2 e5/1 | f5/1 a5/1 c6/1 | "
                 "g5/2 e5/1 | f5/1 d5/1 a4/1 | b4/2 r/1",
                 24, 8, 0.75);
    return song;
}

}  // namespace compositions
