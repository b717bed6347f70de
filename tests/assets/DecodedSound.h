#pragma once

// A packaged sound decoded with the mixer the game plays it through, as 16-bit stereo frames at
// 44.1 kHz, and the mixer set up to decode it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace assets_test {

constexpr int RATE = 44100;
constexpr double FULL_SCALE = 32768.0;

// The committed file of a manifest id, in the source tree.
inline std::filesystem::path sourceFile(const std::string& id) {
    return std::filesystem::path(WF_SOURCE_DIR) / id;
}

struct Decoded {
    std::vector<std::int16_t> samples;  // interleaved left, right

    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / RATE; }
    std::int16_t at(std::size_t frame, int channel) const { return samples[frame * 2 + channel]; }
    // The two channels' mean at a frame, in [-1, 1].
    double mix(std::size_t frame) const { return 0.5 * (at(frame, 0) + at(frame, 1)) / FULL_SCALE; }

    double peak() const {
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak / FULL_SCALE;
    }

    double rms() const {
        double sum = 0.0;
        for (std::int16_t s : samples)
            sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(samples.size())) / FULL_SCALE;
    }

    // Mean absolute change from one frame to the next over frames [from, to), both channels.
    double meanStep(std::size_t from, std::size_t to) const {
        double sum = 0.0;
        for (std::size_t f = std::max<std::size_t>(from, 1); f < to; ++f) {
            for (int c = 0; c < 2; ++c)
                sum += std::abs(at(f, c) - at(f - 1, c));
        }
        return sum / (2.0 * static_cast<double>(to - std::max<std::size_t>(from, 1)));
    }

    // The change from the last frame back to the first, as the loop restarts.
    double seamStep() const {
        double sum = 0.0;
        for (int c = 0; c < 2; ++c)
            sum += std::abs(at(0, c) - at(frames() - 1, c));
        return sum / 2.0;
    }
};

class MixerTest : public ::testing::Test {
  protected:
    // Per test, so that a device that will not open fails the test instead of skipping it.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // Exactly this format, so every decoded chunk can be read the same way.
        ASSERT_EQ(Mix_OpenAudioDevice(RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0), 0)
            << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static Decoded decode(const std::string& id) {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV(sourceFile(id).c_str());
        EXPECT_NE(chunk, nullptr) << id << ": " << Mix_GetError();
        if (chunk == nullptr) return d;
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        d.samples.assign(s, s + chunk->alen / sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return d;
    }
};

}  // namespace assets_test
