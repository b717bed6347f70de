#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"

namespace velm {

class Mode;

// The application base: the registry of screens by name, the fixed-step frame loop, debug mode
// and its keys, and the framework's start-up when the application object reaches the stage.
// The first application object built is the one instance for the whole run.
class App : public platform::Sprite {
  public:
    static constexpr int FPS = 60;
    static constexpr double MS_PER_FRAME = 1000.0 / 60.0;
    static constexpr int MAX_TICKS_PER_FRAME = 10;
    // Steps after a screen switch during which mouse presses are ignored.
    static constexpr double INPUT_GRACE_STEPS = 7.5;

    App();
    ~App() override;

    // The application object; a plain App is built only when no subclass has been.
    static App& getInstance();

    virtual void toggleLogPane();
    virtual void toggleDebugMode();
    virtual bool setDebugMode(bool on);
    // A second registration under a name replaces the first.
    virtual void addMode(const std::string& name, std::shared_ptr<Mode> screen);
    virtual void keyReleased(int keyCode);
    virtual void keyPressed(int keyCode);
    // Switches to the named screen; returns the name of the screen current afterwards.
    virtual std::string setMode(const std::string& name);
    virtual bool modeAcceptsInput() const;
    // The value stored under key, storing value there first when the key is absent.
    virtual nlohmann::json setDefault(nlohmann::json& hash, const std::string& key,
                                      const nlohmann::json& value);
    virtual void tick();
    virtual void enterFrame();
    std::string toString() const { return "APP"; }

    int tickNumber() const { return tickNumber_; }
    int frameNumber() const { return frameNumber_; }
    bool debugMode() const { return debugMode_; }
    // Name of the current screen; empty before the first switch.
    const std::string& mode() const { return mode_; }
    const std::shared_ptr<Mode>& currentModeObj() const { return currentModeObj_; }
    int prevFrameTime() const { return prevFrameTime_; }
    int modeSetTime() const { return modeSetTime_; }

    bool alwaysCallInit = false;
    std::string initialMode = "menu";
    std::string appVersion = "1.0";
    std::string appName = "VelmJSApp";

  protected:
    // The subclass's start-up, run once after the settings store is open.
    virtual void init();
    virtual void frameworkInit();
    virtual void addedToStage();
    // Called on every hundredth frame, for a subclass that reports usage now and then.
    virtual void everyHundredthFrame();

  private:
    static App* instance;
    // The application whose handlers the keyboard calls, so a dying one can take them back.
    static App* keyboardOwner;

    int prevFrameTime_ = 0;
    int modeSetTime_ = 0;
    std::shared_ptr<Mode> currentModeObj_;
    std::shared_ptr<Mode> dummyModeObject_;
    std::map<std::string, std::shared_ptr<Mode>> modes_;
    std::string mode_;
    bool debugMode_ = false;
    int tickNumber_ = 0;
    int frameNumber_ = 0;
    platform::ListenerId addedListener_ = 0;
};

}  // namespace velm
