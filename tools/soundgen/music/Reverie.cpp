// Title music: a calm, dreamy piece in D major over slow harp arpeggios.
#include "music/Compositions.h"

namespace compositions {

Song reverie() {
    Song song(72.0, 4, 24, 101);
    song.setRoom(0.88, 0.45);
    song.setEcho(0.75, 0.4);
    const Progression chords = score::progression(
        "Dmaj7 Dmaj7 Bm7 Bm7 Gmaj7 Gmaj7 Asus4 A "
        "Dmaj7 F#m7 Gmaj7 Em7 Bm7 F#m7 Gmaj7 Asus4 "
        "Gmaj7 Gmaj7 Dmaj7 Dmaj7 Em7 A Dmaj7 Asus4",
        song.beatsPerBar());

    song.add(Voice::PAD, 0.5, 0.0, 0.5).notes = score::held(chords, 62, 0.7);

    // The harp enters alone and softly; the loop starts from it.
    Song::Part& harp = song.add(Voice::HARP, 0.7, -0.3, 0.4, 0.25);
    // Eight half-beat steps, four beats in all, pick chord tones 0, 2, 4, 3, 5, 4, 2, 1 in a
    // rising and falling figure.
    harp.notes = score::arpeggio(chords, {0, 2, 4, 3, 5, 4, 2, 1}, 0.5, 50, 1.0, 0.5);

    Song::Part& bass = song.add(Voice::BASS, 0.5, 0.0, 0.2);
    // The literal 4 matches the 4 given to Song, standing where other tracks pass beatsPerBar();
    // the bass joins at bar 2, holding R three beats and 5 for one.
    bass.notes = score::bassLine(score::bars(chords, 4, 2, 24), "R/3 5/1", 36, 0.6);

    Song::Part& lead = song.add(Voice::CELESTA, 1.6, 0.2, 0.45, 0.3);
    // Eight bars from bar 4 end at bar 12, exactly where the ten-bar second phrase starts, so the
    // lead runs unbroken to bar 22 of 24.
    song.addLine(lead,
                 "f#5/1.5 e5/.5 d5/1 b4/1 | d5/3 r/1 | e5/1.5 d5/.5 e5/1 a5/1 | c#5/3 r/1 | "
                 "f#5/1.5 a5/.5 f#5/1 e5/1 | c#5/1.5 e5/.5 c#5/1 a4/1 | b4/1 d5/1 f#5/1 a5/1 | "
                 "g5/3 r/1",
                 4, 8, 0.7);
    song.addLine(lead,
                 "f#5/1.5 e5/.5 d5/1 c#5/1 | c#5/2 a4/2 | b4/1 d5/1 g5/1 f#5/1 | e5/4 | "
                 "d6/1.5 b5/.5 a5/1 f#5/1 | g5/2 f#5/1 d5/1 | e5/1.5 f#5/.5 a5/2 | f#5/4 | "
                 "e5/2 g5/2 | a5/3 r/1",
                 12, 10, 0.65);
    return song;
}

}  // namespace compositions
