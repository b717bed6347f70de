#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/MixerBackend.h"
#include "platform/OutputLimiter.h"
#include "platform/Sound.h"
#include "platform/SoundSystem.h"
#include "support/TempFolder.h"

// These run the real mixer on SDL's dummy audio driver: nothing is heard, but the driver's own
// thread mixes in real time, so completions really come from the audio thread.

namespace fs = std::filesystem;
using platform::Event;
using platform::Sound;
using platform::SoundSystem;

namespace {

// A mono 16-bit sine tone as a WAV file.
void writeTone(const fs::path& path, int milliseconds, double amplitude = 8000) {
    const uint32_t rate = 22050;
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    u32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, rate);
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        auto v = static_cast<int16_t>(amplitude * std::sin(2 * M_PI * 440 * i / rate));
        u16(out, static_cast<uint16_t>(v));
    }
}

// Pumps completions until done() holds. The dummy driver plays in real time on its own thread, so
// the limit is far above the tones' length: a busy machine may starve that thread for a while.
template <class Done>
bool pumpUntil(Done done) {
    const uint64_t until = SDL_GetTicks64() + 10000;
    while (!done()) {
        if (SDL_GetTicks64() > until) return false;
        SDL_Delay(5);
        SoundSystem::pump();
    }
    return true;
}

class SoundMixerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempFolder>("wf-mixer");
        dir = folder->path();
        writeTone(dir / "blip.wav", 60);
        // Music is picked by its ".mp3" name and streamed; the mixer reads the data by content.
        writeTone(dir / "tune.mp3", 80);
        writeTone(dir / "loud.wav", 300, 30000);
    }
    static void TearDownTestSuite() { folder.reset(); }
    void SetUp() override {
        SoundSystem::setBackend(std::make_unique<platform::MixerBackend>());
        if (!SoundSystem::backend().available()) GTEST_SKIP() << "no audio driver";
    }
    void TearDown() override { SoundSystem::setBackend(nullptr); }

    static inline std::unique_ptr<TempFolder> folder;
    static inline fs::path dir;
};

TEST_F(SoundMixerTest, EffectDecodesPlaysAndCompletesOnTheMainThread) {
    auto sound = Sound::loadFile((dir / "blip.wav").string());
    ASSERT_TRUE(sound) << Sound::lastError();
    EXPECT_NEAR(sound->length(), 60, 1);

    auto channel = sound->play(0, 0, {0.5, 0.3});
    ASSERT_TRUE(channel);
    bool completed = false;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(pumpUntil([&] { return completed; }));
    EXPECT_FALSE(channel->playing());
}

TEST_F(SoundMixerTest, MusicStreamCompletesAndAStoppedOneDoesNot) {
    auto tune = Sound::loadFile((dir / "tune.mp3").string());
    ASSERT_TRUE(tune) << Sound::lastError();

    auto stopped = tune->play();
    ASSERT_TRUE(stopped);
    bool stoppedCompleted = false;
    stopped->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { stoppedCompleted = true; });
    stopped->stop();

    auto played = tune->play(0, 0, {0.2, 0});
    ASSERT_TRUE(played);
    bool completed = false;
    played->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { completed = true; });
    EXPECT_TRUE(pumpUntil([&] { return completed; }));
    EXPECT_FALSE(stoppedCompleted);
}

TEST_F(SoundMixerTest, ManyEffectsAtOnceAndLateStartsAreSafe) {
    auto sound = Sound::loadFile((dir / "blip.wav").string());
    ASSERT_TRUE(sound);
    std::vector<std::shared_ptr<platform::SoundChannel>> channels;
    for (int i = 0; i < 100; ++i) {
        if (auto c = sound->play(i % 2 ? 30 : 0)) channels.push_back(c);
    }
    EXPECT_GE(channels.size(), 32u);
    EXPECT_LT(channels.size(), 100u) << "the mixer's channels are finite";
    EXPECT_EQ(sound->play(1000), nullptr) << "starting past the end plays nothing";
    EXPECT_TRUE(pumpUntil([] { return SoundSystem::playingCount() == 0; }));
}

// Three loud effects started together add up to well over full scale; what leaves the mixer
// stays under it.
TEST_F(SoundMixerTest, EffectsThatMeetOverFullScaleLeaveTheMixerUnderIt) {
    auto& mixer = static_cast<platform::MixerBackend&>(SoundSystem::backend());
    std::string error;
    auto clip = mixer.load((dir / "loud.wav").string(), &error);
    ASSERT_TRUE(clip) << error;
    std::mutex mutex;
    float summedPeak = 0, peak = 0;
    std::size_t samples = 0;
    mixer.listenToOutput([&](const float* summed, const float* limited, std::size_t count) {
        std::lock_guard<std::mutex> lock(mutex);
        samples += count;
        for (std::size_t i = 0; i < count; ++i) {
            summedPeak = std::max(summedPeak, std::fabs(summed[i]));
            peak = std::max(peak, std::fabs(limited[i]));
        }
    });
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(mixer.play(clip, 0, 1, {}), 0u);
    // Past the tones' 300 ms, counted from their start: the audio thread may have mixed silence
    // for as long while the test was held up before it.
    const std::size_t before = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return samples;
    }();
    EXPECT_TRUE(pumpUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return samples > before + 2 * 44100 / 2;
    }));
    mixer.listenToOutput(nullptr);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_GT(summedPeak, 1.5F);
    EXPECT_GT(peak, platform::OutputLimiter::THRESHOLD);
    EXPECT_LE(peak, platform::OutputLimiter::CEILING);
}

TEST_F(SoundMixerTest, MissingOrUndecodableFileGivesNoSound) {
    EXPECT_EQ(Sound::loadFile((dir / "absent.ogg").string()), nullptr);
    EXPECT_FALSE(Sound::lastError().empty());
    std::ofstream(dir / "noise.ogg") << "not a sound";
    EXPECT_EQ(Sound::loadFile((dir / "noise.ogg").string()), nullptr);
}

TEST(SoundMixerUnavailable, NoAudioOutputIsLoggedOnceAndPlaysNothing) {
    SoundSystem::setBackend(nullptr);
    const bool wasInit = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (wasInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const char* old = getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    platform::MixerBackend mixer;
    testing::internal::CaptureStderr();
    const bool available = mixer.available();
    std::string error;
    auto clip = mixer.load("any.ogg", &error);
    mixer.available();
    const std::string log = testing::internal::GetCapturedStderr();

    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_FALSE(available);
    EXPECT_EQ(clip, nullptr);
    EXPECT_NE(error.find("no audio output"), std::string::npos);
    EXPECT_EQ(mixer.play(nullptr, 0, 1, {}), 0u);
    const auto firstLine = log.find("Sound:");
    ASSERT_NE(firstLine, std::string::npos) << log;
    EXPECT_EQ(log.find("Sound:", firstLine + 1), std::string::npos) << "logged more than once";
}

}  // namespace
