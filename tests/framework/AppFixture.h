/*
 * Shared fixtures for the velm::App tests. RecordingMode appends "name event" entries to a journal
 * that the fixture owns, so tests can compare the order of calls across screens. TestApp counts
 * init calls and hundredth-frame hooks, and records whether the settings store was open during
 * init. AppFixture registers screens "a" and "b" on a fresh app. Tests then call start(), which
 * sets the initial screen and puts the app on the stage. frameAt() sets the manual clock to an
 * absolute time and dispatches one enter-frame.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/App.h"
#include "framework/Log.h"
#include "framework/Mode.h"
#include "framework/Settings.h"

// A screen that writes what happens to it into a shared journal.
class RecordingMode : public velm::Mode {
  public:
    // Only a reference to the journal is kept, so the vector must outlive the mode; the fixture's
    // journal member holds it.
    RecordingMode(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    void keyReleased(int code) override { note("up " + std::to_string(code)); }
    void keyPressed(int code) override { note("down " + std::to_string(code)); }
    // Ticks are counted rather than journaled, so the journal holds only lifecycle and key events;
    // onTick lets a test act in the middle of a step.
    void tick() override {
        ++ticks;
        if (onTick) onTick();
    }
    void deactivated() override { note("deactivated"); }
    void activated() override { note("activated"); }
    void setup() override { note("setup"); }

    int ticks = 0;
    std::function<void()> onTick;

  private:
    void note(const std::string& what) { journal_.push_back(name_ + " " + what); }

    std::string name_;
    std::vector<std::string>& journal_;
};

class TestApp : public velm::App {
  public:
    TestApp() {
        appName = "VelmAppTest";
        appVersion = "3.1";
    }
    int inits = 0;
    bool storeOpenAtInit = false;
    int hundredths = 0;

  protected:
    void init() override {
        ++inits;
        // The start-up test expects this to be true, so the store must already be open when init
        // runs.
        storeOpenAtInit = velm::Settings::getInstance().available();
    }
    void everyHundredthFrame() override { ++hundredths; }
};

// An application with screens "a" and "b" registered, not yet started.
class AppFixture : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        app = std::make_shared<TestApp>();
        a = std::make_shared<RecordingMode>("a", journal);
        b = std::make_shared<RecordingMode>("b", journal);
        app->addMode("a", a);
        app->addMode("b", b);
    }
    void TearDown() override {
        velm::Log::getInstance().skipLogging = true;
        app.reset();
        FrameworkFixture::TearDown();
    }
    // Puts the application on the stage, which starts the framework.
    void start(const std::string& initialMode = "a") {
        // Must be set before the addChild below, because joining the stage is what starts the
        // framework and picks the first screen.
        app->initialMode = initialMode;
        stage->root()->addChild(app);
    }
    void frameAt(int ms) {
        // ms is an absolute clock time, not a delta from the previous frame.
        platform::Clock::set(ms);
        stage->dispatchEnterFrame();
    }
    static std::string lastLogLine() {
        std::string text = velm::Log::getInstance().text();
        // Drops the trailing newline, then takes the text after the last remaining one; with no
        // newline left, rfind gives npos and npos + 1 wraps to 0, e.g. "x\ny\n" gives "y" and
        // "y\n" gives "y".
        text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }

    std::shared_ptr<TestApp> app;
    std::shared_ptr<RecordingMode> a;
    std::shared_ptr<RecordingMode> b;
    std::vector<std::string> journal;
};
