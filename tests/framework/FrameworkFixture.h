#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/Settings.h"
#include "platform/Clock.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"

// A stage of its own, a hand-driven clock at 0 and a settings folder that no real run uses.
class FrameworkFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("wf-framework-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        platform::SharedObject::setFolder(folder_.string());
        platform::Clock::setManual(true);
        platform::Clock::set(0);
        stage = std::make_shared<platform::Stage>(1280, 800);
    }

    void TearDown() override {
        stage.reset();
        // The store stays open for the whole process; what a test left in it must not reach
        // the next test through a write made before that test opens it again.
        velm::Settings::getInstance().clearAll();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::shared_ptr<platform::Stage> stage;

  private:
    std::filesystem::path folder_;
};
