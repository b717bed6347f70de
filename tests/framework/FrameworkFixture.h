#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/Settings.h"
#include "platform/Clock.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"
#include "support/TempFolder.h"

// A stage of its own, a hand-driven clock at 0 and a settings folder that no real run uses.
class FrameworkFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SharedObject::setFolder(folder_.path().string());
        platform::Clock::setManual(true);
        platform::Clock::set(0);
        stage = std::make_shared<platform::Stage>(1280, 800);
    }

    void TearDown() override {
        stage.reset();
        // The store stays open for the whole process; what a test left in it must not reach
        // the next test through a write made before that test opens it again.
        velm::Settings::getInstance().clearAll();
    }

    std::shared_ptr<platform::Stage> stage;

  private:
    TempFolder folder_{"wf-framework"};
};
