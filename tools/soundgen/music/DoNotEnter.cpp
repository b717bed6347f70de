// Tense music: a pulsing ostinato in D minor with trembling strings and a heartbeat.
#include "music/Compositions.h"

namespace compositions {

namespace {

constexpr const char* WARNING =
    "d6/1 r/1 c#6/1 r/1 | r/4 | eb6/1 r/1 d6/1 r/1 | r/4 | f6/1 r/1 e6/1 r/1 | d6/2 r/2 | "
    "r/2 f6/1 r/1 | e6/1 c#6/1 a5/2";

}  // namespace

Song doNotEnter() {
    Song song(100.0, 4, 30, 606);
    song.setRoom(0.75, 0.6);
    song.setEcho(0.75, 0.35);
    const char* phrase = "Dm Dm Eb Eb Dm Dm Bb A ";
    const Progression chords = score::progression(
        std::string(phrase) + phrase + phrase + "Gm Gm Eb Eb A A", song.beatsPerBar());
    const double bar = song.beatsPerBar();

    // The drone and the heartbeat are felt more than heard, and the pulse runs an octave above
    // them: a laptop speaker still plays most of the track.
    Song::Part& drone = song.add(Voice::DRONE, 0.3, 0.0, 0.3);
    drone.notes = {{0.0, 15 * bar, 38.0, 0.7}, {15 * bar, 15 * bar, 38.0, 0.7}};
    Song::Part& pulse = song.add(Voice::SYNTH_BASS, 0.7, 0.0, 0.15);
    pulse.notes = score::bassLine(chords, "R/.5 R/.5 8/.5 R/.5 R/.5 5/.5 R/.5 8/.5", 48, 0.7);
    song.add(Voice::STRINGS, 0.55, 0.0, 0.45).notes = score::held(chords, 57, 0.6);

    // Heartbeat: a soft double thump each bar, and a nervous hi-hat later on.
    song.add(Voice::KICK, 0.45, 0.0, 0.1).notes =
        score::rhythm("x.x.....", 0.5, 4 * bar, 28 * bar, 0, 0.8);
    song.add(Voice::HI_HAT, 0.35, 0.3, 0.15).notes =
        score::rhythm("xoox", 0.25, 8 * bar, 24 * bar, 0, 0.5);

    Song::Part& bells = song.add(Voice::CELESTA, 0.45, 0.35, 0.55, 0.35);
    song.addLine(bells, WARNING, 8, 8, 0.7);
    song.addLine(bells, WARNING, 16, 8, 0.55);
    return song;
}

}  // namespace compositions
