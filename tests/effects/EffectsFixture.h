#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/AssetManager.h"
#include "framework/Log.h"
#include "framework/ParticleSystem.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"
#include "platform/Stage.h"

// A stage with a hand-driven clock, the log pane taking lines, and pictures of our own making put
// in place of the packaged ones where a test needs to see which cell an effect shows.
class EffectsFixture : public ::testing::Test {
  protected:
    static constexpr int FRAME_MS = 50;

    void SetUp() override {
        platform::Clock::setManual(true);
        platform::Clock::set(1000);
        stage = std::make_shared<platform::Stage>(1280, 800);
        velm::Log::initInstance(*stage->root());
        velm::Log::getInstance().skipLogging = false;
        logMark_ = velm::Log::getInstance().numLines();
    }

    void TearDown() override {
        velm::Log::getInstance().skipLogging = true;
        for (const std::string& name : provided_)
            velm::AssetManager::getInstance().loadedAssets.erase(name);
        stage.reset();
        platform::Clock::setManual(false);
    }

    platform::Sprite& layer() { return *stage->root(); }

    // One frame of the stage clock: the effects on the stage run their steps.
    void frame() {
        platform::Clock::advance(FRAME_MS);
        platform::EventDispatcher::broadcastEnterFrame();
    }

    // Frames until the effect has left its parent; the number of frames, or -1 when it stays.
    int framesUntilGone(const velm::ParticleSystem& effect, int maxFrames) {
        for (int n = 1; n <= maxFrames; ++n) {
            frame();
            if (!effect.parent()) return n;
        }
        return -1;
    }

    static void steps(velm::ParticleSystem& effect, int n) {
        for (int i = 0; i < n; ++i)
            effect.tick();
    }

    std::vector<std::string> loggedLines() const {
        const std::vector<std::string>& all = velm::Log::getInstance().lines();
        const auto first = std::min(all.size(), static_cast<std::size_t>(std::max(logMark_, 0)));
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }

    // A picture whose cells of w x h (gutter 1) are filled with the given colours, left to right.
    static platform::BitmapDataPtr cellsPicture(int w, int h,
                                                const std::vector<uint32_t>& colours) {
        const int count = static_cast<int>(colours.size());
        auto picture = std::make_shared<platform::BitmapData>(count * (w + 1) - 1, h, true, 0);
        for (int i = 0; i < count; ++i) {
            picture->fillRect({double(i * (w + 1)), 0, double(w), double(h)},
                              colours[static_cast<std::size_t>(i)]);
        }
        return picture;
    }

    // Makes the image of that name the given picture for this test.
    void providePicture(const std::string& name, const platform::BitmapDataPtr& picture) {
        velm::AssetManager::getInstance().loadedAssets[name] = picture;
        provided_.push_back(name);
    }

    std::shared_ptr<platform::Stage> stage;

  private:
    int logMark_ = 0;
    std::vector<std::string> provided_;
};
