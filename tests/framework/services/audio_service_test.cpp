/*
 * Tests the Audio service against a recording sound back end on a hand-driven clock. playMusic
 * fades tracks in over 300 ms and out over 2000 ms and restarts tracks that end. playSound turns
 * ".mp3" effect names into ".ogg" files, caps plain effects against priority ones and scales
 * volume by per-name loudness factors. run advances the clock in 10 ms frames and broadcasts
 * enter-frame, which moves tweens and delivers completions, so nothing fades or finishes between
 * run calls. service() builds the service lazily with a resolver that records each asked name and
 * can be told to miss, and the music and sfx switches are stored through Settings in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "framework/Audio.h"
#include "framework/Log.h"
#include "framework/Settings.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"
#include "platform/RecordingSoundBackend.h"
#include "platform/SharedObject.h"
#include "platform/Sound.h"
#include "platform/SoundSystem.h"
#include "platform/Tween.h"
#include "support/TempFolder.h"

using platform::VoiceId;
using velm::Audio;

namespace {

// Tolerance for volumes that tweens reach in floating-point steps.
constexpr double EPS = 1e-9;

class AudioServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Points the settings store at the temporary folder before Settings opens it.
        platform::SharedObject::setFolder(dir.path().string());
        ASSERT_TRUE(settings().init("AudioTest"));
        auto owned = std::make_unique<platform::RecordingSoundBackend>();
        backend = owned.get();
        platform::SoundSystem::setBackend(std::move(owned));
        // Tweens and the clock are global, so each test starts with no tween running and time at
        // 0.
        platform::Tween::reset();
        platform::Clock::setManual(true);
        platform::Clock::set(0);
        velm::Log::getInstance().skipLogging = false;
        velm::Log::getInstance().logReady = true;
    }
    void TearDown() override {
        // The service goes first, while its back end is still installed.
        audio.reset();
        platform::Tween::reset();
        platform::SoundSystem::setBackend(nullptr);
        settings().canUseLocalStorage = false;
        platform::SharedObject::setFolder("");
    }

    static velm::Settings& settings() { return velm::Settings::getInstance(); }

    // The service, resolving names to packaged-looking paths and remembering what it asked for.
    Audio& service() {
        // Built on first use, so a test can fill missing or change settings before the service
        // reads them; audio.reset() makes the next call build a fresh one.
        if (!audio) {
            audio = Audio::create([this](const std::string& name) {
                asked.push_back(name);
                // Names in missing resolve to no sound, as an unpackaged file would.
                if (missing.count(name)) return std::shared_ptr<platform::Sound>();
                return platform::Sound::loadFile("assets/audio/" + name);
            });
        }
        return *audio;
    }

    // Frames of 10 ms: tweens advance and completions arrive.
    void run(int ms) {
        // Runs ceil(ms / 10) frames, so run(150) is 15 frames and moves the clock by 150 ms.
        for (int t = 0; t < ms; t += 10) {
            platform::Clock::advance(10);
            platform::EventDispatcher::broadcastEnterFrame();
        }
    }

    VoiceId voiceOf(const std::string& name) const {
        // Tests treat 0 as meaning there is no voice for the file.
        return backend->voiceOf("assets/audio/" + name);
    }
    double volumeOf(VoiceId voice) const { return backend->transform(voice).volume; }
    size_t playsOf(const std::string& name) const {
        size_t n = 0;
        for (const auto& p : backend->plays)
            n += p.path == "assets/audio/" + name;
        return n;
    }
    // A byte offset into the log text, so logSince returns only what was written after it.
    static size_t logMark() { return velm::Log::getInstance().text().size(); }
    static std::string logSince(size_t mark) {
        return velm::Log::getInstance().text().substr(mark);
    }

    TempFolder dir{"wf-audio"};
    platform::RecordingSoundBackend* backend = nullptr;
    std::shared_ptr<Audio> audio;
    std::vector<std::string> asked;
    // Resolver names that give no sound.
    std::set<std::string> missing;
};

// ---- music ----

TEST_F(AudioServiceTest, TrackStartsSilentAndFadesInOverAThirdOfASecond) {
    // A new track starts from position 0 at volume 0 and reaches the music volume 0.15 in 300 ms;
    // halfway through it is at 0.075.
    service().playMusic("reverie.mp3");
    const VoiceId voice = voiceOf("reverie.mp3");
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(backend->plays[0].startTime, 0);
    EXPECT_LE(backend->plays[0].loops, 1);
    EXPECT_EQ(volumeOf(voice), 0);
    EXPECT_EQ(service().currentMusicTrack, "reverie.mp3");

    run(150);
    EXPECT_NEAR(volumeOf(voice), 0.15 * 0.5, EPS);
    run(150);
    EXPECT_NEAR(volumeOf(voice), 0.15, EPS);
    EXPECT_NEAR(service().musicFade(), 1.0, EPS);
}

TEST_F(AudioServiceTest, SameTrackAtFullLevelKeepsPlaying) {
    service().playMusic("reverie.mp3");
    run(300);
    // Asking for the track already playing at full level, with or without fade, neither restarts
    // nor stops it.
    service().playMusic("reverie.mp3");
    service().playMusic("reverie.mp3", false);
    run(3000);
    EXPECT_EQ(backend->plays.size(), 1u);
    EXPECT_TRUE(backend->stops.empty());
    EXPECT_NEAR(volumeOf(voiceOf("reverie.mp3")), 0.15, EPS);
}

TEST_F(AudioServiceTest, NewTrackFadesTheOldOneOutOverTwoSecondsThenStarts) {
    service().playMusic("reverie.mp3");
    run(300);
    const VoiceId old = voiceOf("reverie.mp3");
    const size_t mark = logMark();
    // The old track fades out over 2000 ms before the new one is played at all, so after 1000 ms
    // it sits at half of 0.15.
    service().playMusic("catnmouse.mp3");

    run(1000);
    EXPECT_TRUE(backend->isPlaying(old));
    EXPECT_NEAR(volumeOf(old), 0.15 * 0.5, EPS);
    EXPECT_EQ(playsOf("catnmouse.mp3"), 0u);

    run(1000);
    EXPECT_FALSE(backend->isPlaying(old));
    // When the fade-out finishes, the old voice is stopped while nearly silent, and only then does
    // the new track start at 0.
    EXPECT_LT(volumeOf(old), 0.01) << "the old track went loud again before it stopped";
    const VoiceId next = voiceOf("catnmouse.mp3");
    ASSERT_NE(next, 0u);
    EXPECT_EQ(volumeOf(next), 0);
    run(300);
    EXPECT_NEAR(volumeOf(next), 0.15, EPS);
    EXPECT_EQ(service().currentMusicTrack, "catnmouse.mp3");

    const std::string log = logSince(mark);
    // The lines are searched for one by one, not as one block.
    for (const char* line :
         {"## playMusic(catnmouse.mp3)\n", "## Stopping fade (1)\n",
          "## playMusic(catnmouse.mp3): doing fadeout\n",
          "## playMusic(catnmouse.mp3): fadeout done\n",
          "## playMusic(catnmouse.mp3): doing fadein\n", "Playing catnmouse.mp3\n",
          "## playMusic(catnmouse.mp3): fadein done\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

TEST_F(AudioServiceTest, SameTrackAskedForDuringItsFadeInFadesOutAndStartsAgain) {
    service().playMusic("reverie.mp3");
    run(100);
    const VoiceId first = voiceOf("reverie.mp3");
    // A repeat request during the fade-in is taken as a new track. The first voice fades out for
    // the full 2000 ms, still playing at 1990 and stopped at 2000, and then a second play starts.
    service().playMusic("reverie.mp3");
    run(1990);
    EXPECT_TRUE(backend->isPlaying(first));
    run(10);
    EXPECT_FALSE(backend->isPlaying(first));
    EXPECT_LT(volumeOf(first), 0.01);
    EXPECT_EQ(playsOf("reverie.mp3"), 2u);
    const VoiceId again = voiceOf("reverie.mp3");
    ASSERT_NE(again, 0u);
    EXPECT_EQ(volumeOf(again), 0);
    run(300);
    EXPECT_NEAR(volumeOf(again), 0.15, EPS);
}

TEST_F(AudioServiceTest, WithoutFadeTheOldTrackStopsAtOnce) {
    service().playMusic("reverie.mp3");
    run(300);
    const VoiceId old = voiceOf("reverie.mp3");
    service().playMusic("catnmouse.mp3", false);
    EXPECT_FALSE(backend->isPlaying(old));
    const VoiceId next = voiceOf("catnmouse.mp3");
    ASSERT_NE(next, 0u);
    EXPECT_EQ(volumeOf(next), 0);
    run(300);
    EXPECT_NEAR(volumeOf(next), 0.15, EPS);
}

TEST_F(AudioServiceTest, NoTrackFadesOutAndStopsAndTheTrackCanStartAgain) {
    service().playMusic("reverie.mp3");
    run(300);
    const VoiceId first = voiceOf("reverie.mp3");
    // The empty name fades the track out and then clears currentMusic and currentMusicTrack.
    service().playMusic("");
    run(1990);
    EXPECT_TRUE(backend->isPlaying(first));
    run(10);
    EXPECT_FALSE(backend->isPlaying(first));
    EXPECT_EQ(service().currentMusic, nullptr);
    EXPECT_EQ(service().currentMusicTrack, "");

    // Once cleared, the same name counts as a new track and starts at once, with no fade-out to
    // wait for.
    service().playMusic("reverie.mp3");
    EXPECT_EQ(playsOf("reverie.mp3"), 2u);
    EXPECT_NE(voiceOf("reverie.mp3"), 0u);
}

TEST_F(AudioServiceTest, TrackThatEndsRestartsWithItsFadeIn) {
    service().playMusic("reverie.mp3");
    run(300);
    const VoiceId first = voiceOf("reverie.mp3");
    const size_t mark = logMark();
    // finish ends the voice as if the track had run out; the next frame starts it again at low
    // volume and fades it in.
    backend->finish(first);
    run(10);
    const VoiceId second = voiceOf("reverie.mp3");
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_LT(volumeOf(second), 0.15 * 0.1);
    run(300);
    EXPECT_NEAR(volumeOf(second), 0.15, EPS);
    EXPECT_NE(logSince(mark).find("Music ended; restart\n"), std::string::npos);

    backend->finish(second);
    run(10);
    // Every end restarts the track, so two ends give three plays.
    EXPECT_EQ(playsOf("reverie.mp3"), 3u);
}

TEST_F(AudioServiceTest, FadeOutMusicStopsTheTrackAfterTwoSeconds) {
    // With no music playing, the fade-out plays nothing.
    service().fadeOutMusic();
    run(2000);
    EXPECT_TRUE(backend->plays.empty());

    service().playMusic("reverie.mp3");
    run(300);
    const VoiceId voice = voiceOf("reverie.mp3");
    service().fadeOutMusic();
    run(1000);
    EXPECT_NEAR(volumeOf(voice), 0.15 * 0.5, EPS);
    run(1000);
    EXPECT_FALSE(backend->isPlaying(voice));
    EXPECT_EQ(service().currentMusic, nullptr);
    EXPECT_EQ(service().currentMusicTrack, "");
    // musicFade is back to 1 once the faded track is gone.
    EXPECT_EQ(service().musicFade(), 1.0);
}

TEST_F(AudioServiceTest, NewTrackDuringFadeOutMusicFadesOutAgainBeforeStarting) {
    service().playMusic("reverie.mp3");
    run(300);
    const VoiceId old = voiceOf("reverie.mp3");
    service().fadeOutMusic();
    // 500 ms into fadeOutMusic, the request for a new track starts a fresh 2000 ms fade-out. The
    // old voice therefore still plays 2490 ms after fadeOutMusic began.
    run(500);
    service().playMusic("catnmouse.mp3");
    run(1990);
    EXPECT_TRUE(backend->isPlaying(old));
    EXPECT_EQ(playsOf("catnmouse.mp3"), 0u);
    run(10);
    EXPECT_FALSE(backend->isPlaying(old));
    EXPECT_NE(voiceOf("catnmouse.mp3"), 0u);
    EXPECT_EQ(service().currentMusicTrack, "catnmouse.mp3");
}

TEST_F(AudioServiceTest, MissingTrackStopsTheOldOneAndLeavesItFreeToStartAgain) {
    missing.insert("lost.mp3");
    service().playMusic("reverie.mp3");
    run(300);
    const VoiceId old = voiceOf("reverie.mp3");
    // With no fade, a name that resolves to no sound stops the old track at once and leaves no
    // current track.
    service().playMusic("lost.mp3", false);
    EXPECT_FALSE(backend->isPlaying(old));
    EXPECT_EQ(service().currentMusic, nullptr);
    EXPECT_EQ(service().currentMusicTrack, "");
    run(300);

    service().playMusic("reverie.mp3");
    EXPECT_EQ(playsOf("reverie.mp3"), 2u);
    EXPECT_NE(voiceOf("reverie.mp3"), 0u);
}

TEST_F(AudioServiceTest, MusicSwitchedOffKeepsPlayingSilently) {
    service().playMusic("reverie.mp3");
    run(300);
    const VoiceId voice = voiceOf("reverie.mp3");
    // setMusic returns the state it sets; switching off only sets the volume to 0, so the voice
    // keeps its place in the track.
    EXPECT_FALSE(service().setMusic(false));
    EXPECT_TRUE(backend->isPlaying(voice));
    EXPECT_EQ(volumeOf(voice), 0);
    EXPECT_TRUE(service().setMusic(true));
    EXPECT_NEAR(volumeOf(voice), 0.15, EPS);
    // A new music volume reaches the playing voice at once.
    service().setMusicVolume(0.5);
    EXPECT_NEAR(volumeOf(voice), 0.5, EPS);
}

TEST_F(AudioServiceTest, TrackLoudnessFactorScalesItsVolumeUpToFull) {
    // The factor multiplies the music volume: 0.15 × 0.7 = 0.105. Factor 2 at volume 1.0 would
    // give 2 and is held at 1.0.
    service().setRelativeLoudness("handsoftime.mp3", 0.7);
    service().setRelativeLoudness("WF-black-cloud.mp3", 2.0);
    service().playMusic("handsoftime.mp3");
    run(300);
    EXPECT_NEAR(volumeOf(voiceOf("handsoftime.mp3")), 0.15 * 0.7, EPS);

    service().setMusicVolume(1.0);
    service().playMusic("WF-black-cloud.mp3", false);
    run(300);
    EXPECT_NEAR(volumeOf(voiceOf("WF-black-cloud.mp3")), 1.0, EPS);
}

// ---- effects ----

TEST_F(AudioServiceTest, EffectNamesEndingInMp3PlayTheirOggFile) {
    // Only a name that ends in exactly ".mp3", lower-case, has that ending replaced by ".ogg"; all
    // others are asked for as given. Each plays at the effect volume 0.15.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"WF-star.mp3", "WF-star.ogg"}, {"step.ogg", "step.ogg"},   {"a.mp3.wav", "a.mp3.wav"},
        {"WF-exit.MP3", "WF-exit.MP3"}, {"tune.mp3x", "tune.mp3x"}, {".mp3", ".ogg"}};
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        service().playSound(name);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), file);
        EXPECT_EQ(backend->plays.back().path, "assets/audio/" + file);
        EXPECT_NEAR(backend->plays.back().transform.volume, 0.15, EPS);
    }
}

TEST_F(AudioServiceTest, NonPriorityEffectsAreCappedPriorityEffectsNever) {
    struct Case {
        int priority;  // priority effects already sounding
        int plain;     // other effects already sounding
        bool askPriority;
        bool plays;
    };
    // Each row gives the effects already sounding. One more plain effect fits with up to 5 plain
    // ones and no priority effect, 4 with one, 2 with two and 1 with three. A priority effect
    // plays whatever is sounding.
    const std::vector<Case> cases = {
        {0, 6, false, false}, {0, 5, false, true}, {2, 3, false, false},
        {1, 4, false, true},  {2, 2, false, true}, {3, 2, false, false},
        {3, 1, false, true},  {0, 6, true, true},  {12, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.priority << " priority, " << c.plain << " plain, ask "
                                        << (c.askPriority ? "priority" : "plain"));
        // A fresh service starts both counters at 0.
        audio.reset();
        backend->plays.clear();
        for (int i = 0; i < c.priority; ++i)
            service().playSound("WF-star.mp3", true);
        for (int i = 0; i < c.plain; ++i)
            service().playSound("step.mp3", false);
        ASSERT_EQ(service().soundsPlaying, c.priority + c.plain);
        ASSERT_EQ(service().prioSoundsPlaying, c.priority);

        service().playSound("WF-bite.mp3", c.askPriority);
        EXPECT_EQ(playsOf("WF-bite.ogg"), c.plays ? 1u : 0u);
        EXPECT_EQ(service().soundsPlaying, c.priority + c.plain + (c.plays ? 1 : 0));
        // Every voice is finished and a frame run, so none of this case's effects is still
        // counted.
        for (VoiceId v : backend->playingVoices())
            backend->finish(v);
        run(10);
    }
}

TEST_F(AudioServiceTest, FinishedEffectsFreeTheirPlaceUnderTheCap) {
    service().playSound("WF-star.mp3", true);
    service().playSound("WF-star.mp3", true);
    for (int i = 0; i < 3; ++i)
        service().playSound("step.mp3", false);
    // Two priority and three plain effects leave no room, as in the table above.
    service().playSound("WF-bite.mp3", false);
    EXPECT_EQ(playsOf("WF-bite.ogg"), 0u);

    backend->finish(voiceOf("WF-star.ogg"));
    // The finished effect is taken off both counters only once its completion arrives on the next
    // frame.
    run(10);
    EXPECT_EQ(service().soundsPlaying, 4);
    EXPECT_EQ(service().prioSoundsPlaying, 1);
    service().playSound("WF-bite.mp3", false);
    EXPECT_EQ(playsOf("WF-bite.ogg"), 1u);
}

TEST_F(AudioServiceTest, EffectsSwitchedOffStillPlaySilentlyAndCount) {
    EXPECT_FALSE(service().setSfx(false));
    service().playSound("WF-star.mp3", false);
    ASSERT_EQ(backend->plays.size(), 1u);
    // With effects switched off, the effect still plays, at volume 0, and counts towards the cap.
    EXPECT_EQ(backend->plays[0].transform.volume, 0);
    EXPECT_EQ(service().soundsPlaying, 1);
}

TEST_F(AudioServiceTest, LoudnessFactorScalesTheEffectUpToFullVolume) {
    struct Case {
        std::optional<double> factor;
        double sfxVolume;
        double volume;
        double expected;
    };
    // The first row gives 1.3 × 0.4 = 0.52; rows 3 and 4 go past 1 and are held at 1.0. The name
    // with no factor plays here at the effect volume 0.4.
    const std::vector<Case> cases = {
        {1.3, 0.4, 1.0, 0.52}, {0.6, 1.0, 0.5, 0.3},          {3.0, 1.0, 1.0, 1.0},
        {2.0, 0.8, 1.0, 1.0},  {std::nullopt, 0.4, 0.5, 0.4},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "fx" + std::to_string(n++) + ".mp3";
        SCOPED_TRACE(name);
        if (c.factor) service().setRelativeLoudness(name, *c.factor);
        service().setSfxVolume(c.sfxVolume);
        service().playSound(name, true, c.volume);
        EXPECT_NEAR(volumeOf(backend->plays.back().voice), c.expected, EPS);
    }
    service().setSfx(false);
    // Switched off, even a name with a factor plays at 0.
    service().playSound("fx0.mp3");
    EXPECT_EQ(volumeOf(backend->plays.back().voice), 0);
}

TEST_F(AudioServiceTest, EffectWithoutSoundOrChannelIsNotCounted) {
    // An effect is counted only once it has a sound and the back end gave it a voice; with disable
    // set, neither effects nor music are played.
    missing.insert("zap2.ogg");
    service().playSound("zap2.mp3");
    // refusePlays makes the back end give no voice.
    backend->refusePlays = true;
    service().playSound("WF-star.mp3");
    service().disable = true;
    backend->refusePlays = false;
    service().playSound("WF-star.mp3");
    service().playMusic("reverie.mp3");
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_EQ(service().soundsPlaying, 0);
    EXPECT_EQ(service().prioSoundsPlaying, 0);
}

TEST(AudioRegistry, UnknownEffectIsReportedByTheRegistryAndPlaysNothing) {
    auto owned = std::make_unique<platform::RecordingSoundBackend>();
    auto* backend = owned.get();
    platform::SoundSystem::setBackend(std::move(owned));
    velm::Log::getInstance().skipLogging = false;
    velm::Log::getInstance().logReady = true;
    const size_t mark = velm::Log::getInstance().text().size();

    // Without a resolver the service asks the asset registry, which logs the miss under the .ogg
    // name.
    auto audio = Audio::create();
    audio->playSound("zap2.mp3");

    EXPECT_NE(velm::Log::getInstance().text().find("### not loaded: zap2.ogg", mark),
              std::string::npos);
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_EQ(audio->soundsPlaying, 0);
    // Removes the back end installed above, as the fixture's TearDown does for the other tests.
    platform::SoundSystem::setBackend(nullptr);
}

// ---- switches ----

TEST_F(AudioServiceTest, SwitchesComeFromTheStoreAndAreWrittenBack) {
    // The first service writes the default switches, both on, into the settings store; music and
    // effect volumes start at 0.15.
    service();
    EXPECT_TRUE(service().musicOn());
    EXPECT_TRUE(service().sfxOn());
    EXPECT_EQ(settings().get("music", nullptr), true);
    EXPECT_EQ(settings().get("sfx", nullptr), true);
    EXPECT_NEAR(service().musicVolume(), 0.15, EPS);
    EXPECT_NEAR(service().sfxTransform().volume, 0.15, EPS);

    audio.reset();
    // Switches stored as off before the service is built are read when it is built, and give
    // volume 0 on both transforms.
    settings().set("music", false);
    settings().set("sfx", false);
    EXPECT_FALSE(service().musicOn());
    EXPECT_FALSE(service().sfxOn());
    EXPECT_EQ(service().sfxTransform().volume, 0);
    EXPECT_EQ(service().musicTransform().volume, 0);
}

TEST_F(AudioServiceTest, SwitchChangesAreStoredAtOnce) {
    // Each toggle returns the new state and writes it to the store at once, so opening the store
    // again reads false.
    EXPECT_FALSE(service().toggleMusic());
    EXPECT_FALSE(service().toggleSfx());
    velm::Settings::getInstance().init("AudioTest");
    EXPECT_EQ(settings().get("music", nullptr), false);
    EXPECT_EQ(settings().get("sfx", nullptr), false);

    settings().importJson("{\"music\": true, \"sfx\": true}");
    // setSfxMusicFromSettings reads the switches back from settings after importJson changed them.
    service().setSfxMusicFromSettings();
    EXPECT_TRUE(service().musicOn());
    EXPECT_TRUE(service().sfxOn());
}

}  // namespace
