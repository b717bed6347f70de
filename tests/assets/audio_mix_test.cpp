// The effects as the player hears them: those that matter alike sound alike, hints and footsteps
// stay under what happens on the board, every effect dies away instead of stopping, and the
// sounds of every move carry on small speakers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "InPlayMix.h"
#include "SoundMeasures.h"

namespace {

using namespace assets_test;

// Milliseconds the effect takes to fall from 12 dB to 40 dB under its loudest 10 ms: a sound
// cut off while still loud falls at once.
double tailMs(const Decoded& d) {
    std::vector<double> mix(d.frames());
    for (std::size_t f = 0; f < mix.size(); ++f)
        mix[f] = d.mix(f);
    const std::vector<double> r = slidingRms(mix, RATE / 100);
    const double loudest = toDb(*std::max_element(r.begin(), r.end()));
    std::size_t lastLoud = 0, lastHeard = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (toDb(r[i]) >= loudest - 12.0) lastLoud = i;
        if (toDb(r[i]) >= loudest - 40.0) lastHeard = i;
    }
    return 1000.0 * double(lastHeard - lastLoud) / RATE;
}

// The sounds a move makes on every board: a step, a tile cracking under the one who stays or
// crumbling, a landing after a jump.
constexpr const char* MOVES[] = {"step", "WF-break", "WF-break2", "WF-tile-crack",
                                 "WF-jump-landing"};

// The level of each in play at the default volumes, over the momentary 400 ms, with the low band
// and without it.
struct MoveInPlay {
    std::string name;
    double full, high;
};

MoveInPlay moveInPlay(const std::string& name, const Decoded& d) {
    const std::size_t momentary = RATE * 4 / 10;
    const double volume = toDb(std::min(1.0, DEFAULT_SFX_VOLUME * factorOf(name)));
    return {name, Weighted(d, false).loudestLufs(momentary) + volume,
            Weighted(d, true).loudestLufs(momentary) + volume};
}

// The loudest sample the mixer adds for the file at its volume in play.
double peakInPlay(const Decoded& d, double volume) {
    return d.peak() * std::min(1.0, volume);
}

class AudioMix : public assets_test::MixerTest {};

TEST_F(AudioMix, EffectsOfEachKindSoundAlikeAndHintsStayUnderTheBoard) {
    std::map<Kind, std::vector<std::pair<double, std::string>>> byKind;
    for (const auto& [name, effect] : PLAYED) {
        const Decoded d = decode(idOf(name));
        if (d.frames() == 0) continue;
        byKind[effect.kind].emplace_back(effectInPlayDb(name, d), name);
    }
    ASSERT_EQ(byKind.size(), 4u);
    const auto quietest = [&](Kind k) {
        return *std::min_element(byKind[k].begin(), byKind[k].end());
    };
    const auto loudest = [&](Kind k) {
        return *std::max_element(byKind[k].begin(), byKind[k].end());
    };
    for (const auto& [kind, levels] : byKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_LE(loudest(kind).first - quietest(kind).first, 3.0)
            << loudest(kind).second << " against " << quietest(kind).second;
    }
    // What happens on the board is heard over hints, buttons and footsteps; a reward over both.
    for (Kind under : {Kind::INTERFACE, Kind::MOVEMENT}) {
        EXPECT_LE(loudest(under).first, quietest(Kind::EVENT).first - 1.0)
            << loudest(under).second << " against " << quietest(Kind::EVENT).second;
    }
    EXPECT_GE(quietest(Kind::REWARD).first, loudest(Kind::EVENT).first)
        << quietest(Kind::REWARD).second << " against " << loudest(Kind::EVENT).second;
    EXPECT_LE(loudest(Kind::REWARD).first - quietest(Kind::MOVEMENT).first, 9.0);
}

TEST_F(AudioMix, EveryEffectDiesAwayInsteadOfStopping) {
    // A sound stopped while loud falls within the 10 ms window; a tone needs a tail to ring out.
    for (const auto& [name, effect] : PLAYED) {
        const Decoded d = decode(idOf(name));
        if (d.frames() == 0) continue;
        EXPECT_GE(tailMs(d), effect.rings ? 100.0 : 15.0) << name;
    }
}

TEST_F(AudioMix, SoundsOfEveryMoveCarryOnSmallSpeakersAndStartSoftly) {
    // Heard on every move, over each other and the music: their body lies where a laptop
    // speaker plays, they swell in rather than knock, and they leave headroom. On a small
    // speaker none is quieter than the step, whose margin over the music is the least a move
    // may have.
    const Decoded step = decode(idOf("step"));
    ASSERT_GT(step.frames(), 0u);
    const double stepOnSmallSpeakers = moveInPlay("step", step).high;
    for (const char* name : MOVES) {
        SCOPED_TRACE(name);
        const Decoded d = decode(idOf(name));
        ASSERT_GT(d.frames(), 0u);
        EXPECT_LE(lowBandShare(d), 0.6);
        EXPECT_GT(attackMs(d), 5.0);
        EXPECT_LE(toDb(truePeak(d)), -3.0);
        // Taking the low band away leaves nearly all of its loudness.
        const MoveInPlay inPlay = moveInPlay(name, d);
        EXPECT_GE(inPlay.high, inPlay.full - 1.5);
        EXPECT_GE(inPlay.high, stepOnSmallSpeakers);
    }
}

TEST_F(AudioMix, SoundsThatMeetOthersLeaveHeadroom) {
    // A move off a tile that another character still holds cracks it in the same frame as the
    // step: the two together, in play, stay 1 dB clear of full scale between samples too.
    const Decoded step = decode(idOf("step"));
    const Decoded crack = decode(idOf("WF-tile-crack"));
    ASSERT_GT(step.frames(), 0u);
    ASSERT_GT(crack.frames(), 0u);
    std::vector<double> sum(std::max(step.samples.size(), crack.samples.size()));
    for (const auto& [d, name] : {std::pair{&step, "step"}, std::pair{&crack, "WF-tile-crack"}}) {
        const double volume = std::min(1.0, DEFAULT_SFX_VOLUME * factorOf(name));
        for (std::size_t i = 0; i < d->samples.size(); ++i)
            sum[i] += d->samples[i] * volume;
    }
    Decoded together;
    for (double v : sum)
        together.samples.push_back(
            static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)));
    EXPECT_LE(toDb(truePeak(together)), -1.0);
    // The bite snaps over whatever else sounds.
    const Decoded bite = decode(idOf("WF-bite"));
    ASSERT_GT(bite.frames(), 0u);
    EXPECT_LE(toDb(truePeak(bite)), -3.0);
}

// One test for the tracks: a minute of music takes long to decode.
TEST_F(AudioMix, EveryTrackIsHeardOnSmallSpeakersEveryMoveOverItAndNothingClips) {
    std::vector<MoveInPlay> moves;
    // The louder two of the sounds of moves, each at its loudest sample in play: any two may
    // start together.
    std::vector<double> movePeaks;
    for (const char* name : MOVES) {
        const Decoded d = decode(idOf(name));
        ASSERT_GT(d.frames(), 0u) << name;
        moves.push_back(moveInPlay(name, d));
        movePeaks.push_back(peakInPlay(d, DEFAULT_SFX_VOLUME * factorOf(name)));
    }
    for (const auto& [name, effect] : PLAYED) {
        if (effect.kind != Kind::MOVEMENT || std::ranges::count(MOVES, name) > 0) continue;
        const Decoded d = decode(idOf(name));
        ASSERT_GT(d.frames(), 0u) << name;
        movePeaks.push_back(peakInPlay(d, DEFAULT_SFX_VOLUME * factorOf(name)));
    }
    std::ranges::sort(movePeaks, std::greater<>());
    double loudestTrackPeak = 0.0;
    std::vector<double> onSmallSpeakers;
    for (const char* track : {"reverie", "catnmouse", "handsoftime", "emptyrooms", "pastevents",
                              "donotenter", "WF-black-cloud"}) {
        SCOPED_TRACE(track);
        const Decoded d = decode(std::string("assets/audio/") + track + ".mp3");
        ASSERT_GT(d.frames(), 0u);
        const double volume = std::min(1.0, DEFAULT_MUSIC_VOLUME * factorOf(track));
        const double full = Weighted(d, false).lufs(0, d.frames()) + toDb(volume);
        const double high = Weighted(d, true).lufs(0, d.frames()) + toDb(volume);
        onSmallSpeakers.push_back(high);
        loudestTrackPeak = std::max(loudestTrackPeak, peakInPlay(d, volume));
        // A bass line loses a few dB on a laptop; a drone felt rather than heard falls away.
        EXPECT_GE(high, full - 5.0);
        // The music swells around its mean: a move stands well over it.
        for (const MoveInPlay& move : moves) {
            EXPECT_GE(move.full, full + 4.0) << move.name;
            EXPECT_GE(move.high, high + 4.0) << move.name << " without the low band";
        }
    }
    // No track is much thinner than the others on a laptop.
    EXPECT_LE(std::ranges::max(onSmallSpeakers) - std::ranges::min(onSmallSpeakers), 3.0);
    // Two sounds of moves over the loudest beat of the loudest track stay under full scale.
    EXPECT_LT(toDb(loudestTrackPeak + movePeaks[0] + movePeaks[1]), 0.0)
        << "music " << toDb(loudestTrackPeak) << " dBFS, moves " << toDb(movePeaks[0]) << " and "
        << toDb(movePeaks[1]) << " dBFS";
}

}  // namespace
