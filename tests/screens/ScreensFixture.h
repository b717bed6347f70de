/*
 * Gives each screens test a settings store in its own temporary folder, a manual clock stopped at
 * zero, a 1280 by 800 stage with the log bound to it and logging switched on; TearDown puts the
 * logging switch back and empties the store.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/Log.h"
#include "framework/Settings.h"
#include "platform/Clock.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "support/TempFolder.h"

// An open settings store of the test's own, the log on, a fresh karma record and the level
// screen out of its editor.
class ScreensFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Done before settings().init so the store it opens lives in this test's folder.
        platform::SharedObject::setFolder(folder_.path().string());
        platform::Clock::setManual(true);
        platform::Clock::set(0);
        ASSERT_TRUE(settings().init("ScreensTest"));
        settings().clearAll();
        stage_ = std::make_shared<platform::Stage>(1280, 800);
        velm::Log::initInstance(*stage_);
        // Kept so TearDown can restore whatever logging setting the run had.
        savedSkipLogging_ = velm::Log::getInstance().skipLogging;
        velm::Log::getInstance().skipLogging = false;
        // log() drops everything before this length, so lines from earlier tests never satisfy
        // logHas.
        logStart_ = velm::Log::getInstance().text().size();
        ModeGame::getInstance()->editMode = false;
        ModeKarma::getInstance()->initKarma();
    }
    void TearDown() override {
        velm::Log::getInstance().skipLogging = savedSkipLogging_;
        settings().clearAll();
        settings().canUseLocalStorage = false;
        stage_.reset();
    }

    static velm::Settings& settings() { return velm::Settings::getInstance(); }
    std::string log() const { return velm::Log::getInstance().text().substr(logStart_); }
    bool logHas(const std::string& line) const { return log().find(line) != std::string::npos; }

  private:
    TempFolder folder_{"wf-screens"};
    std::shared_ptr<platform::Stage> stage_;
    size_t logStart_ = 0;
    bool savedSkipLogging_ = false;
};
