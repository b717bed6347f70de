/*
 * Holds the release envelope that voice renderers share and the dispatch that hands each note to
 * the renderer of its Voice. Renderers take the NoteEvent in seconds and add the result into the
 * caller's Stereo buffer.
 */
#include "Voice.h"

#include "VoiceParts.h"

namespace voices {

// Worked example with held 1 and release 0.5: at t 1.25, x is 0.5 and the gain is 0.25, and from t
// 1.5 on it is 0. With a zero release, any t past `held` gives +inf for x and so returns 0.
double releaseGain(double t, double held, double release) {
    if (t <= held) return 1.0;
    const double x = (t - held) / release;
    if (x >= 1.0) return 0.0;
    return (1.0 - x) * (1.0 - x);
}

}  // namespace voices

void renderVoice(Voice voice, const NoteEvent& note, Stereo& out) {
    using namespace voices;
    // The switch lists every Voice and has no default, so a compiler's switch warnings can catch a
    // new enumerator left without a case. A value outside the enumerators renders nothing.
    switch (voice) {
        case Voice::PAD:
            return pad(note, out);
        case Voice::CHOIR:
            return choir(note, out);
        case Voice::STRINGS:
            return strings(note, out);
        case Voice::DRONE:
            return drone(note, out);
        case Voice::FLUTE:
            return flute(note, out);
        case Voice::BASS:
            return bass(note, out);
        case Voice::SYNTH_BASS:
            return synthBass(note, out);
        case Voice::ELECTRIC_PIANO:
            return electricPiano(note, out);
        case Voice::CELESTA:
            return celesta(note, out);
        case Voice::MUSIC_BOX:
            return musicBox(note, out);
        case Voice::MARIMBA:
            return marimba(note, out);
        case Voice::HARP:
            return harp(note, out);
        case Voice::PIZZICATO:
            return pizzicato(note, out);
        case Voice::TOLL:
            return toll(note, out);
        case Voice::KICK:
            return kick(note, out);
        case Voice::RIM:
            return rim(note, out);
        case Voice::HI_HAT:
            return hiHat(note, out);
        case Voice::SHAKER:
            return shaker(note, out);
        case Voice::WOOD_BLOCK:
            return woodBlock(note, out);
        case Voice::RUMBLE:
            return rumble(note, out);
        case Voice::WIND:
            return wind(note, out);
    }
}
