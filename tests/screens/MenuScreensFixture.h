#pragma once

#include <memory>
#include <string>

#include "GameFixture.h"
#include "app/RemoteLog.h"
#include "support/Pixels.h"

// The real game on the headless stage, with the usage log collecting its lines (nothing is sent
// without a metrics host) and a way to start the program again on the same settings folder.
class MenuScreensFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        collectUsageLines();
    }
    void TearDown() override {
        RemoteLog::getInstance().enabled = false;
        RemoteLog::getInstance().unsentData.clear();
        GameFixture::TearDown();
    }

    void restart() {
        GameFixture::restart();
        collectUsageLines();
    }
    void tap(int keyCode) {
        harness.press(keyCode);
        harness.release(keyCode);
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

  private:
    static void collectUsageLines() {
        RemoteLog::getInstance().enabled = true;
        RemoteLog::getInstance().unsentData.clear();
    }
};
