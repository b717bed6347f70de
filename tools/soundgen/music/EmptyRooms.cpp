// Lonely music: sparse piano notes in E minor, a faint pad and wind in empty halls.
#include "music/Compositions.h"

namespace compositions {

Song emptyRooms() {
    Song song(60.0, 4, 18, 404);
    song.setRoom(0.92, 0.4);
    song.setEcho(1.5, 0.45);
    const Progression chords = score::progression(
        "Em9 Em9 Cmaj7 Cmaj7 Am7 Am7 Bsus4 B7 Em9 Em9 Gmaj7 D Cmaj7 Am7 Bsus4 Bm7 Em9 Em9",
        song.beatsPerBar());

    song.add(Voice::PAD, 0.45, 0.0, 0.6).notes = score::held(chords, 59, 0.55);
    Song::Part& air = song.add(Voice::WIND, 0.5, 0.0, 0.5);
    // Two 36-beat notes back to back cover all 72 beats of the 18 four-beat bars, the pitch
    // stepping from 74 to 79 at the halfway point.
    air.notes = {{0.0, 36.0, 74.0, 0.6}, {36.0, 36.0, 79.0, 0.6}};
    Song::Part& bass = song.add(Voice::BASS, 0.4, 0.0, 0.3);
    // Only bars 2 to 16 of the progression get a bass note, each an R/4 held for the whole
    // four-beat bar.
    bass.notes = score::bassLine(score::bars(chords, 4, 2, 16), "R/4", 36, 0.5);

    Song::Part& piano = song.add(Voice::ELECTRIC_PIANO, 1.3, 0.15, 0.6, 0.35);
    // Fourteen bars starting at bar 2, so the piano ends with the bass at bar 16, where the
    // celesta's second phrase enters.
    song.addLine(piano,
                 "r/1 g4/1 b4/1 e5/1 | d5/3 r/1 | r/1 c5/1 e5/1 g5/1 | f#5/2 e5/2 | "
                 "r/2 e5/1 f#5/1 | d#5/4 | r/1 b4/1 e5/1 f#5/1 | g5/3 r/1 | "
                 "r/1 f#5/1 d5/1 b4/1 | a4/2 f#4/2 | r/1 e5/1 g5/1 b5/1 | a5/2 g5/1 e5/1 | "
                 "f#5/3 e5/1 | d5/2 b4/2",
                 2, 14, 0.6);
    Song::Part& bell = song.add(Voice::CELESTA, 0.4, -0.4, 0.7, 0.3);
    song.addLine(bell, "r/2 e6/2 | b5/4", 0, 2, 0.45);
    song.addLine(bell, "r/2 g5/2 | f#5/2 r/2", 16, 2, 0.45);
    return song;
}

}  // namespace compositions
