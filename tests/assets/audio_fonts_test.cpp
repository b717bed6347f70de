// The packaged sounds, music and fonts: every manifest entry is there, decodes or loads with the
// libraries the game uses, and is fit to play (length, level, clean loop) or to show (glyphs).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DecodedSound.h"
#include "InPlayMix.h"
#include "app/AssetManifest.h"
#include "platform/Assets.h"

namespace {

namespace fs = std::filesystem;
using assets_test::Decoded;
using assets_test::effectInPlayDb;
using assets_test::FULL_SCALE;
using assets_test::RATE;
using assets_test::sourceFile;
using assets_test::trackInPlayDb;
using platform::AssetKind;
using platform::Assets;

// The older set's three music stingers may run longer than an effect.
const std::set<std::string> STINGERS{"assets/ogg/emptyrooms.ogg", "assets/ogg/music3.ogg",
                                     "assets/ogg/reverie.ogg"};

std::vector<std::string> idsOf(AssetKind kind) {
    AssetManifest::initialize();
    std::vector<std::string> out;
    for (const std::string& id : Assets::packaged().ids()) {
        if (Assets::packaged().kindOf(id) == kind) out.push_back(id);
    }
    return out;
}

class AudioAssets : public assets_test::MixerTest {};

TEST_F(AudioAssets, ManifestListsEveryEffectAndTrack) {
    EXPECT_EQ(idsOf(AssetKind::SOUND).size(), 44u);
    EXPECT_EQ(idsOf(AssetKind::MUSIC).size(), 7u);
    for (AssetKind kind : {AssetKind::SOUND, AssetKind::MUSIC}) {
        for (const std::string& id : idsOf(kind)) {
            EXPECT_TRUE(fs::is_regular_file(sourceFile(id))) << id;
        }
    }
}

TEST_F(AudioAssets, EffectsDecodeShortUnclippedAndAudible) {
    for (const std::string& id : idsOf(AssetKind::SOUND)) {
        SCOPED_TRACE(id);
        const Decoded d = decode(id);
        if (d.frames() == 0) continue;
        if (STINGERS.contains(id)) {
            EXPECT_GE(d.seconds(), 5.0);
            EXPECT_LE(d.seconds(), 15.0);
        } else {
            EXPECT_LT(d.seconds(), 2.0);
            EXPECT_GT(d.seconds(), 0.02);
        }
        EXPECT_LT(d.peak(), 0.98) << "clips";
        EXPECT_GT(d.peak(), 0.03) << "nearly silent";
        // A sound must start from silence, not with a jump.
        EXPECT_LT(std::abs(d.at(0, 0)) / FULL_SCALE, 0.01);
        EXPECT_LT(std::abs(d.at(d.frames() - 1, 0)) / FULL_SCALE, 0.01);
    }
}

// One test for all of this: a minute of music takes long to decode.
TEST_F(AudioAssets, MusicDecodesLongUnclippedAndSitsEvenlyUnderTheEffects) {
    double quietestEvent = 0.0;
    for (const auto& [name, effect] : assets_test::PLAYED) {
        if (effect.kind != assets_test::Kind::EVENT) continue;
        const Decoded d = decode(assets_test::idOf(name));
        if (d.frames() > 0) quietestEvent = std::min(quietestEvent, effectInPlayDb(name, d));
    }
    std::vector<double> inPlay;
    for (const std::string& id : idsOf(AssetKind::MUSIC)) {
        SCOPED_TRACE(id);
        const Decoded d = decode(id);
        if (d.frames() == 0) continue;
        EXPECT_GE(d.seconds(), 60.0);
        EXPECT_LT(d.seconds(), 180.0);
        EXPECT_LT(d.peak(), 0.98) << "clips";
        EXPECT_GT(d.rms(), 0.05) << "too quiet";
        EXPECT_LT(d.rms(), 0.3) << "too loud";
        inPlay.push_back(trackInPlayDb(fs::path(id).stem().string(), d));
        EXPECT_LE(inPlay.back(), quietestEvent - 6.0) << "not under the effects";
    }
    ASSERT_FALSE(inPlay.empty());
    EXPECT_LE(std::ranges::max(inPlay) - std::ranges::min(inPlay), 3.0) << "uneven";
}

TEST_F(AudioAssets, EveryTrackSoundsToItsEndsYetRestartsFromSilenceWithoutATick) {
    // The game starts a track again when it ends, fading it in: a track that stops while still
    // sounding ticks at every restart, and one that fades for long leaves a gap heard at every
    // loop. It begins at rest and reaches silence again just before its last samples; across
    // the seam the signal moves no more than it does from frame to frame around it; and it
    // sounds within 10 dB of its median level up to 0.15 s from either end.
    constexpr std::size_t EDGE = 512;
    constexpr double AT_REST = 0.001;
    constexpr std::size_t WINDOW = RATE / 50;
    constexpr std::size_t HOP = RATE / 200;
    constexpr double EDGE_SECONDS = 0.15;
    for (const std::string& id : idsOf(AssetKind::MUSIC)) {
        SCOPED_TRACE(id);
        const Decoded d = decode(id);
        if (d.frames() < RATE) continue;
        const double typical = d.meanStep(0, d.frames());
        const double nearSeam =
            0.5 * (d.meanStep(0, EDGE) + d.meanStep(d.frames() - EDGE, d.frames()));
        EXPECT_LT(d.seamStep(), 3.0 * std::max(typical, nearSeam))
            << "first " << d.at(0, 0) << ", last " << d.at(d.frames() - 1, 0);
        for (int c = 0; c < 2; ++c) {
            EXPECT_LT(std::abs(d.at(0, c)) / FULL_SCALE, AT_REST) << "channel " << c;
            EXPECT_LT(std::abs(d.at(d.frames() - 1, c)) / FULL_SCALE, AT_REST) << "channel " << c;
        }
        const auto rmsDb = [&](std::size_t from, std::size_t count) {
            double sum = 0.0;
            for (std::size_t f = from; f < from + count; ++f)
                sum += d.mix(f) * d.mix(f);
            return assets_test::toDb(std::sqrt(sum / double(count)));
        };
        EXPECT_LT(rmsDb(d.frames() - RATE / 500, RATE / 500), rmsDb(0, d.frames()) - 50.0);
        std::vector<double> levels;
        for (std::size_t from = 0; from + WINDOW <= d.frames(); from += HOP)
            levels.push_back(rmsDb(from, WINDOW));
        std::vector<double> sorted = levels;
        std::ranges::nth_element(sorted, sorted.begin() + long(sorted.size() / 2));
        const double low = sorted[sorted.size() / 2] - 10.0;
        const auto firstHeard = std::ranges::find_if(levels, [&](double l) { return l >= low; });
        const auto lastHeard = std::ranges::find_if(levels.rbegin(), levels.rend(),
                                                    [&](double l) { return l >= low; });
        ASSERT_NE(firstHeard, levels.end());
        const double head = double(std::size_t(firstHeard - levels.begin()) * HOP + WINDOW) / RATE;
        const double tail = double(std::size_t(lastHeard - levels.rbegin()) * HOP + WINDOW) / RATE;
        EXPECT_LE(head, EDGE_SECONDS);
        EXPECT_LE(tail, EDGE_SECONDS);
    }
}

class FontAssets : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

// Letters the three languages' texts need beyond plain ASCII.
constexpr char32_t NEEDED[] = {U'\u2019', U'\u2026', U'\u2122', U'\u00E4', U'\u00F6',
                               U'\u00FC', U'\u00DF', U'\u00E9', U'\u00EB', U'\u00EF',
                               U'\u00C4', U'\u00D6', U'\u00DC'};

// True when the glyph draws at least one visible pixel (a font may map a letter to an empty
// outline, which the look-up alone does not reveal).
bool drawsInk(TTF_Font* font, char32_t c) {
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return false;
    bool ink = false;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && !ink; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && !ink; ++x)
            ink = (row[x] & s->format->Amask) != 0;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return ink;
}

TEST_F(FontAssets, EveryFontLoadsWithItsLicenceAndDrawsTheNeededLetters) {
    const std::vector<std::string> fonts = idsOf(AssetKind::FONT);
    ASSERT_EQ(fonts.size(), 3u);
    for (const std::string& id : fonts) {
        SCOPED_TRACE(id);
        fs::path licence = sourceFile(id);
        licence.replace_extension(".LICENSE.txt");
        EXPECT_TRUE(fs::is_regular_file(licence));
        EXPECT_GT(fs::is_regular_file(licence) ? fs::file_size(licence) : 0, 500u);

        TTF_Font* font = TTF_OpenFont(sourceFile(id).c_str(), 32);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        for (char32_t c : NEEDED) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
                << "U+" << std::hex << static_cast<std::uint32_t>(c);
            EXPECT_TRUE(drawsInk(font, c)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        }
        // A whole line renders wider than a single letter.
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Grüße, één ijsje… ’t Wrenfold™",
                                                   SDL_Color{255, 255, 255, 255});
        ASSERT_NE(line, nullptr) << TTF_GetError();
        EXPECT_GT(line->w, 200);
        SDL_FreeSurface(line);
        TTF_CloseFont(font);
    }
}

}  // namespace
