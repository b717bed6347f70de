// The effects as the player hears them: those that matter alike sound alike, hints and footsteps
// stay under what happens on the board, every effect dies away instead of stopping, and the
// sounds of every move carry on small speakers.
#include <gtest/gtest.h>

#include <algorithm>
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
    // speaker plays, they swell in rather than knock, and they leave headroom.
    for (const char* name : {"step", "WF-break", "WF-break2"}) {
        SCOPED_TRACE(name);
        const Decoded d = decode(idOf(name));
        ASSERT_GT(d.frames(), 0u);
        EXPECT_LE(lowBandShare(d), 0.6);
        EXPECT_GT(attackMs(d), 5.0);
        EXPECT_LE(toDb(truePeak(d)), -3.0);
        // Taking the low band away leaves nearly all of its loudness.
        const std::size_t momentary = RATE * 4 / 10;
        EXPECT_GE(Weighted(d, true).loudestLufs(momentary),
                  Weighted(d, false).loudestLufs(momentary) - 1.5);
    }
}

// One test for the tracks: a minute of music takes long to decode.
TEST_F(AudioMix, EveryTrackIsHeardOnSmallSpeakersAndEveryMoveIsHeardOverIt) {
    // Loudness in play at the default volumes, with the low band and without it.
    struct InPlay {
        std::string name;
        double full, high;
    };
    const std::size_t momentary = RATE * 4 / 10;
    std::vector<InPlay> moves;
    for (const char* name : {"step", "WF-break", "WF-break2"}) {
        const Decoded d = decode(idOf(name));
        ASSERT_GT(d.frames(), 0u) << name;
        const double volume = toDb(std::min(1.0, DEFAULT_SFX_VOLUME * factorOf(name)));
        moves.push_back({name, Weighted(d, false).loudestLufs(momentary) + volume,
                         Weighted(d, true).loudestLufs(momentary) + volume});
    }
    for (const char* track : {"reverie", "catnmouse", "handsoftime", "emptyrooms", "pastevents",
                              "donotenter", "WF-black-cloud"}) {
        SCOPED_TRACE(track);
        const Decoded d = decode(std::string("assets/audio/") + track + ".mp3");
        ASSERT_GT(d.frames(), 0u);
        const double volume = toDb(std::min(1.0, DEFAULT_MUSIC_VOLUME * factorOf(track)));
        const double full = Weighted(d, false).lufs(0, d.frames()) + volume;
        const double high = Weighted(d, true).lufs(0, d.frames()) + volume;
        // A bass line loses a few dB on a laptop; a drone felt rather than heard falls away.
        EXPECT_GE(high, full - 5.0);
        // The music swells around its mean: a move stands well over it.
        for (const InPlay& move : moves) {
            EXPECT_GE(move.full, full + 4.0) << move.name;
            EXPECT_GE(move.high, high + 4.0) << move.name << " without the low band";
        }
    }
}

}  // namespace
