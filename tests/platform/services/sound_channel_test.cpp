/*
 * Tests SoundChannel against a RecordingSoundBackend that each test installs in SoundSystem and
 * removes again afterwards. Tests drive the backend by hand, through finish, missing, refusePlays
 * and outputAvailable. They then call broadcastEnterFrame or SoundSystem::pump and count the
 * "soundComplete" events that listeners see. The cases cover what play passes to the backend, when
 * completion is delivered, stopping, channel lifetime and failed loads or plays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/EventDispatcher.h"
#include "platform/RecordingSoundBackend.h"
#include "platform/Sound.h"
#include "platform/SoundSystem.h"
#include "support/TempFolder.h"

using platform::Event;
using platform::RecordingSoundBackend;
using platform::Sound;
using platform::SoundChannel;
using platform::SoundSystem;
using platform::SoundTransform;

namespace {

class SoundChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The raw pointer is taken before ownership moves into SoundSystem. It stays usable only
        // until the backend is replaced.
        auto owned = std::make_unique<RecordingSoundBackend>();
        backend = owned.get();
        SoundSystem::setBackend(std::move(owned));
    }
    void TearDown() override { SoundSystem::setBackend(nullptr); }

    // Counts the channel's "soundComplete" events.
    static std::shared_ptr<int> countCompletions(SoundChannel& channel) {
        // The lambda holds its own copy of the shared counter, so the count stays alive as long as
        // the listener does, whatever happens to the caller's copy.
        auto count = std::make_shared<int>(0);
        channel.addEventListener(Event::SOUND_COMPLETE, [count](Event&) { ++*count; });
        return count;
    }

    RecordingSoundBackend* backend = nullptr;
};

TEST_F(SoundChannelTest, PlayHandsTheBackEndItsStartLoopsAndTransform) {
    auto sound = Sound::loadFile("assets/audio/WF-star.ogg");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->length(), backend->clipLength);

    auto channel = sound->play(120, 3, SoundTransform{0.4, -0.5});
    ASSERT_TRUE(channel);
    ASSERT_EQ(backend->plays.size(), 1u);
    const auto& play = backend->plays[0];
    EXPECT_EQ(play.path, "assets/audio/WF-star.ogg");
    EXPECT_EQ(play.startTime, 120);
    EXPECT_EQ(play.loops, 3);
    EXPECT_EQ(play.transform, (SoundTransform{0.4, -0.5}));
    EXPECT_TRUE(channel->playing());

    channel->setSoundTransform({0.9, 0.25});
    EXPECT_EQ(backend->transform(channel->voice()), (SoundTransform{0.9, 0.25}));
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{0.9, 0.25}));
}

TEST_F(SoundChannelTest, CompletionArrivesOnceAtTheNextFrameNotBefore) {
    auto channel = Sound::loadFile("step.ogg")->play();
    ASSERT_TRUE(channel);
    auto completions = countCompletions(*channel);

    // finish only marks the voice as ended in the backend. The event must wait for the next
    // enter-frame broadcast.
    backend->finish(channel->voice());
    EXPECT_EQ(*completions, 0) << "delivered outside the frame";
    platform::EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(*completions, 1);
    EXPECT_FALSE(channel->playing());
    // After completion the position reports the whole clip length, not wherever playback was last
    // seen.
    EXPECT_EQ(channel->position(), backend->clipLength);
    // A second broadcast and a pump deliver nothing more, so a completed voice yields exactly one
    // event.
    platform::EventDispatcher::broadcastEnterFrame();
    SoundSystem::pump();
    EXPECT_EQ(*completions, 1);
}

TEST_F(SoundChannelTest, StoppedChannelIsSilencedAndNeverCompletes) {
    auto channel = Sound::loadFile("step.ogg")->play();
    ASSERT_TRUE(channel);
    auto completions = countCompletions(*channel);
    const auto voice = channel->voice();

    channel->stop();
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(backend->stops, std::vector<platform::VoiceId>{voice});
    EXPECT_FALSE(backend->isPlaying(voice));
    // Finishing the voice after stop must not produce a late completion.
    backend->finish(voice);
    SoundSystem::pump();
    EXPECT_EQ(*completions, 0);

    // A second stop adds no backend stop. A transform set on a stopped channel never reaches the
    // backend, which still reports a default SoundTransform.
    channel->stop();
    channel->setSoundTransform({0.1, 0});
    EXPECT_EQ(backend->stops.size(), 1u);
    EXPECT_EQ(backend->transform(voice), SoundTransform{});
}

TEST_F(SoundChannelTest, PlayingChannelStaysAliveWithoutItsCallerUntilItEnds) {
    auto completions = std::make_shared<int>(0);
    std::weak_ptr<SoundChannel> weak;
    platform::VoiceId voice = 0;
    {
        auto channel = Sound::loadFile("step.ogg")->play();
        ASSERT_TRUE(channel);
        channel->addEventListener(Event::SOUND_COMPLETE, [completions](Event&) { ++*completions; });
        weak = channel;
        voice = channel->voice();
    }
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(SoundSystem::playingCount(), 1);
    backend->finish(voice);
    SoundSystem::pump();
    EXPECT_EQ(*completions, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(SoundSystem::playingCount(), 0);
}

TEST_F(SoundChannelTest, CompletionHandlerMayStartTheNextSound) {
    auto sound = Sound::loadFile("loop.ogg");
    auto first = sound->play();
    std::shared_ptr<SoundChannel> second;
    // The listener starts another play during event dispatch. That play must succeed and be
    // recorded as a second backend play.
    first->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { second = sound->play(); });
    backend->finish(first->voice());
    SoundSystem::pump();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->playing());
    EXPECT_EQ(backend->plays.size(), 2u);
}

TEST_F(SoundChannelTest, NothingToPlayGivesNoChannel) {
    backend->missing.insert("gone.ogg");
    EXPECT_EQ(Sound::loadFile("gone.ogg"), nullptr);
    EXPECT_NE(Sound::lastError().find("gone.ogg"), std::string::npos);

    auto sound = Sound::loadFile("busy.ogg");
    backend->refusePlays = true;
    EXPECT_EQ(sound->play(), nullptr);
    EXPECT_EQ(SoundSystem::playingCount(), 0);

    // A Sound built on a null clip returns no channel rather than calling the backend.
    EXPECT_EQ(Sound(nullptr).play(), nullptr);
}

TEST_F(SoundChannelTest, WithoutAudioOutputPresentFilesLoadAsSilentSounds) {
    // With no output, a file that exists on disk loads as a silent Sound without any backend load.
    // A file that does not exist still gives nullptr.
    backend->outputAvailable = false;
    const TempFolder dir("wf-sound");
    std::ofstream(dir / "present.ogg") << "x";

    auto silent = Sound::loadFile((dir / "present.ogg").string());
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->play(), nullptr);
    EXPECT_EQ(Sound::loadFile((dir / "absent.ogg").string()), nullptr);
    EXPECT_TRUE(backend->loads.empty());
}

TEST_F(SoundChannelTest, ReplacingTheBackEndEndsItsChannelsWithoutCompletion) {
    auto channel = Sound::loadFile("step.ogg")->play();
    auto completions = countCompletions(*channel);
    // The old backend is destroyed here, so the fixture pointer is cleared. Its channels end
    // without completion.
    SoundSystem::setBackend(std::make_unique<RecordingSoundBackend>());
    backend = nullptr;
    SoundSystem::pump();
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(*completions, 0);
    EXPECT_EQ(SoundSystem::playingCount(), 0);
}

}  // namespace
