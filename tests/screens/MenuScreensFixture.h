#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/AssetManifest.h"
#include "app/GameScreens.h"
#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/Log.h"
#include "framework/Settings.h"
#include "platform/Headless.h"
#include "platform/SharedObject.h"
#include "platform/Tween.h"
#include "screens/InstallGameScreens.h"
#include "support/TempFolder.h"

// The game's own application object and screens on the headless stage, with a settings folder
// of its own and the usage log collecting lines (nothing is sent without a metrics host).
class MenuScreensFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok());
        AssetManifest::initialize();
        platform::SharedObject::setFolder(folder_.path().string());
        velm::Settings::getInstance().canUseLocalStorage = false;
        savedSkipLogging_ = velm::Log::getInstance().skipLogging;
        installGameScreens();
        startApp();
    }
    void TearDown() override {
        RemoteLog::getInstance().enabled = false;
        RemoteLog::getInstance().unsentData.clear();
        platform::Tween::reset();
        harness.reset();
        app.reset();
        GameScreens::install(nullptr);
        velm::Log::getInstance().skipLogging = savedSkipLogging_;
        velm::Settings::getInstance().clearAll();
        velm::Settings::getInstance().canUseLocalStorage = false;
    }

    // A new application object on an empty stage, as a new run of the program finds it; the
    // settings folder stays.
    void startApp() {
        platform::Tween::reset();
        harness.reset();
        app = std::make_shared<WrenfoldApp>();
        app->versionCheckUrl = "";
        harness.root().addChild(app);
        velm::Log::getInstance().skipLogging = false;
        logStart_ = velm::Log::getInstance().text().size();
        RemoteLog::getInstance().enabled = true;
        RemoteLog::getInstance().unsentData.clear();
    }

    // Frames of the game's pace (60 a second in whole milliseconds); only the last is drawn.
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            harness.step(i % 3 == 2 ? 16 : 17);
        harness.render();
    }
    void tap(int keyCode) {
        harness.press(keyCode);
        harness.release(keyCode);
    }
    bool logHas(const std::string& line) const {
        return velm::Log::getInstance().text().find(line, logStart_) != std::string::npos;
    }
    static int usageLines(const std::string& message) {
        const std::string& data = RemoteLog::getInstance().unsentData;
        int count = 0;
        for (size_t at = data.find(message); at != std::string::npos;
             at = data.find(message, at + 1)) {
            ++count;
        }
        return count;
    }
    static velm::Settings& settings() { return velm::Settings::getInstance(); }

    platform::Headless harness;
    std::shared_ptr<WrenfoldApp> app;

  private:
    TempFolder folder_{"wf-menus"};
    bool savedSkipLogging_ = false;
    size_t logStart_ = 0;
};

inline int red(uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xff);
}
inline int green(uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xff);
}
inline int blue(uint32_t argb) {
    return static_cast<int>(argb & 0xff);
}
