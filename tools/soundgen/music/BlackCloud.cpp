// Ominous music for the black cloud: a low drone with its overtones, a dark choir and a distant
// bell.
#include "music/Compositions.h"

namespace compositions {

Song blackCloud() {
    Song song(60.0, 4, 18, 707);
    song.setRoom(0.93, 0.55);
    song.setEcho(1.5, 0.35);
    const Progression chords = score::progression(
        "Cm Cm Db Db Cm Cm Ab Ab Fm Fm Db Db Cm Cm F#dim F#dim G G", song.beatsPerBar());
    const double bar = song.beatsPerBar();

    // Strings hold the drone's overtones an octave and more above it: they carry it where a
    // small speaker plays nothing of its root.
    Song::Part& drone = song.add(Voice::DRONE, 0.45, 0.0, 0.4);
    Song::Part& overtones = song.add(Voice::STRINGS, 0.5, 0.0, 0.6);
    for (int from : {0, 6, 12}) {
        drone.notes.push_back({from * bar, 6 * bar, 36.0, 0.8});
        for (double midi : {48.0, 55.0, 60.0, 67.0})
            overtones.notes.push_back({from * bar, 6 * bar, midi, 0.6});
    }
    song.add(Voice::CHOIR, 0.75, 0.0, 0.6).notes = score::held(chords, 55, 0.6);
    Song::Part& rumble = song.add(Voice::RUMBLE, 0.2, 0.0, 0.3);
    rumble.notes = {{3 * bar, 4 * bar, 36.0, 0.8}, {11 * bar, 4 * bar, 36.0, 0.8}};

    Song::Part& bell = song.add(Voice::TOLL, 0.5, -0.3, 0.7);
    for (int b : {2, 6, 10, 14})
        bell.notes.push_back({b * bar, bar, 48.0, 0.7});

    Song::Part& heart = song.add(Voice::KICK, 0.35, 0.0, 0.2);
    heart.notes = score::rhythm("x.......", 0.5, 4 * bar, 16 * bar, 0, 0.7);
    Song::Part& harp = song.add(Voice::HARP, 0.45, 0.3, 0.5, 0.3);
    harp.notes = score::arpeggio(score::bars(chords, bar, 4, 16), {0, 1, 2, 1}, 1.0, 48, 1.5, 0.5);
    return song;
}

}  // namespace compositions
