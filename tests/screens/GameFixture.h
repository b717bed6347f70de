#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AssetManifest.h"
#include "app/GameScreens.h"
#include "app/WrenfoldApp.h"
#include "framework/Log.h"
#include "framework/Settings.h"
#include "platform/Headless.h"
#include "platform/SharedObject.h"
#include "platform/Tween.h"
#include "screens/InstallGameScreens.h"
#include "support/TempFolder.h"

// The game's own application object and screens, started on the headless stage with a settings
// folder of its own.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok());
        AssetManifest::initialize();
        platform::SharedObject::setFolder(folder_.path().string());
        velm::Settings::getInstance().canUseLocalStorage = false;
        savedSkipLogging_ = velm::Log::getInstance().skipLogging;
        installGameScreens();
        app = std::make_shared<WrenfoldApp>();
        app->versionCheckUrl = "";
        harness.root().addChild(app);
        velm::Log::getInstance().skipLogging = false;
        logStart_ = velm::Log::getInstance().text().size();
    }
    void TearDown() override {
        platform::Tween::reset();
        harness.reset();
        app.reset();
        GameScreens::install(nullptr);
        velm::Log::getInstance().skipLogging = savedSkipLogging_;
        velm::Settings::getInstance().clearAll();
        velm::Settings::getInstance().canUseLocalStorage = false;
    }

    // A new application object on an empty stage, as the next run of the program finds it: the
    // settings are read again from the folder's file.
    void restart() {
        platform::Tween::reset();
        harness.reset();
        app = std::make_shared<WrenfoldApp>();
        app->versionCheckUrl = "";
        if (screenOnRestart) app->screenSize = [size = *screenOnRestart] { return size; };
        harness.root().addChild(app);
        velm::Log::getInstance().skipLogging = false;
    }
    // That many frames of the game's pace, only the last one drawn.
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            harness.step(i % 3 == 2 ? 16 : 17);
        harness.render();
    }
    bool logHas(const std::string& line) const {
        return velm::Log::getInstance().text().find(line, logStart_) != std::string::npos;
    }
    const std::filesystem::path& folder() const { return folder_.path(); }

    platform::Headless harness;
    std::shared_ptr<WrenfoldApp> app;
    // The screen the next restart finds; the system's when unset.
    std::optional<ScreenSize> screenOnRestart;

  private:
    TempFolder folder_{"wf-game"};
    bool savedSkipLogging_ = false;
    size_t logStart_ = 0;
};
