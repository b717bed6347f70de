#include "Song.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Biquad.h"
#include "Dsp.h"
#include "Echo.h"
#include "Reverb.h"
#include "Rng.h"

namespace {

// Long enough for the room and every ringing note to fade below hearing.
constexpr double TAIL_SECONDS = 12.0;
// The game starts a track again when it ends, so a track rises from silence and falls back to
// it: an edge left sounding would tick at every restart. Both are kept short, since the game
// fades each restart in as well, and a longer dip is heard as the loop's seam.
constexpr double RISE_SECONDS = 0.05;
constexpr double FALL_SECONDS = 0.03;
// Silence before the last sample, so that the encoder's smear still ends at rest.
constexpr double REST_SECONDS = 0.005;

// Scales the first `rise` frames up from silence and the `fall` frames before the last `rest`
// down to it; the last `rest` frames are silent.
void fadeEdges(Stereo& s, std::size_t rise, std::size_t fall, std::size_t rest) {
    std::size_t n = s.size();
    rise = std::min(rise, n);
    rest = std::min(rest, n);
    for (std::size_t k = n - rest; k < n; ++k)
        s.left[k] = s.right[k] = 0.0f;
    n -= rest;
    fall = std::min(fall, n);
    for (std::size_t k = 0; k < rise; ++k) {
        const double g = dsp::smoothStep(static_cast<double>(k) / static_cast<double>(rise));
        s.left[k] = static_cast<float>(s.left[k] * g);
        s.right[k] = static_cast<float>(s.right[k] * g);
    }
    for (std::size_t k = 0; k < fall; ++k) {
        const double g = 1.0 - dsp::smoothStep(static_cast<double>(k) / static_cast<double>(fall));
        s.left[n - fall + k] = static_cast<float>(s.left[n - fall + k] * g);
        s.right[n - fall + k] = static_cast<float>(s.right[n - fall + k] * g);
    }
}

}  // namespace

Song::Song(double bpm, int beatsPerBar, int bars, std::uint64_t seed)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), seed_(seed) {}

Song::Part& Song::add(Voice voice, double gain, double pan, double reverb, double echo) {
    parts_.push_back({voice, {}, gain, pan, reverb, echo});
    return parts_.back();
}

void Song::setRoom(double size, double damping) {
    roomSize_ = size;
    roomDamping_ = damping;
}

void Song::setEcho(double beats, double feedback) {
    echoBeats_ = beats;
    echoFeedback_ = feedback;
}

void Song::addLine(Part& part, std::string_view text, int bar, int bars, double velocity) const {
    const double expected = bars * beatsPerBar_;
    const double actual = score::beatsOf(text);
    if (std::fabs(actual - expected) > 1e-6) {
        throw std::logic_error("line at bar " + std::to_string(bar) + " lasts " +
                               std::to_string(actual) + " beats, not " + std::to_string(expected));
    }
    score::append(part.notes, score::melody(text, bar * beatsPerBar_, velocity));
}

Stereo Song::renderNotes(double fromBeat, double toBeat, double tailSeconds) const {
    Stereo dry, roomSend, echoSend;
    Rng humanise(seed_);
    std::uint64_t noteSeed = seed_ * 7919;
    for (const Part& part : parts_) {
        Stereo partOut;
        for (const ScoreNote& sn : part.notes) {
            const double nudge = humanise.bipolar() * 0.004;
            const double swell = 1.0 + humanise.bipolar() * 0.06;
            if (sn.beat < fromBeat - 1e-9 || sn.beat >= toBeat - 1e-9) continue;
            NoteEvent ev;
            ev.start = std::max(0.0, (sn.beat - fromBeat) * secondsPerBeat() + nudge);
            ev.length = sn.beats * secondsPerBeat();
            ev.hz = dsp::midiToHz(sn.midi);
            ev.velocity = sn.velocity * swell;
            ev.pan = part.pan;
            ev.seed = ++noteSeed;
            renderVoice(part.voice, ev, partOut);
        }
        dry.mixIn(partOut, part.gain);
        roomSend.mixIn(partOut, part.gain * part.reverb);
        echoSend.mixIn(partOut, part.gain * part.echo);
    }
    const Echo echo(echoBeats_ * secondsPerBeat(), echoFeedback_);
    const Stereo repeats = echo.process(echoSend, tailSeconds);
    dry.mixIn(repeats, 1.0);
    roomSend.mixIn(repeats, 0.5);
    Reverb room(roomSize_, roomDamping_);
    dry.mixIn(room.process(roomSend, tailSeconds), 1.0);
    // Nothing below hearing: keeps the low end clean and the mix free of offset.
    Biquad highL, highR;
    highL.highPass(30.0, 0.7);
    highR.highPass(30.0, 0.7);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        dry.left[i] = static_cast<float>(highL.process(dry.left[i]));
        dry.right[i] = static_cast<float>(highR.process(dry.right[i]));
    }
    return dry;
}

Stereo Song::renderTrack() const {
    const Stereo stream = renderNotes(0.0, totalBeats(), TAIL_SECONDS);
    const std::size_t loop = dsp::toSamples(totalBeats() * secondsPerBeat());
    Stereo out;
    out.resize(loop);
    for (std::size_t i = 0; i < stream.size(); ++i) {
        out.left[i % loop] += stream.left[i];
        out.right[i % loop] += stream.right[i];
    }
    fadeEdges(out, dsp::toSamples(RISE_SECONDS), dsp::toSamples(FALL_SECONDS),
              dsp::toSamples(REST_SECONDS));
    return out;
}

Stereo Song::renderExcerpt(int fromBar, int toBar, double tailSeconds) const {
    Stereo out = renderNotes(fromBar * beatsPerBar_, toBar * beatsPerBar_, tailSeconds);
    const std::size_t end =
        std::min(out.size(),
                 dsp::toSamples((toBar - fromBar) * beatsPerBar_ * secondsPerBeat() + tailSeconds));
    out.resize(end);
    fadeEdges(out, 0, dsp::toSamples(tailSeconds), 0);
    return out;
}
