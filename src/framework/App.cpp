/*
 * Holds the application object's behaviour from construction to the running loop. The constructor
 * records the object as the instance, gives it a placeholder screen and waits for ADDED_TO_STAGE;
 * start-up then opens the settings store, runs the subclass's init, starts the ENTER_FRAME loop,
 * switches to the initial screen and takes over the keyboard. Each frame is turned into fixed
 * 60-per-second steps, and each step, key press and key release is passed on to the current
 * screen, so screens switch only through setMode.
 */
#include "framework/App.h"

#include <algorithm>

#include "framework/Key.h"
#include "framework/Log.h"
#include "framework/ModeDummy.h"
#include "framework/Settings.h"
#include "framework/Velm.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/KeyCodes.h"
#include "platform/Stage.h"

namespace velm {

using namespace platform::keys;

// Each constructor overwrites this, and a destructor clears it only while it still points at that
// object.
App* App::instance = nullptr;
App* App::keyboardOwner = nullptr;

App::App() {
    instance = this;
    // The placeholder screen lets tick and the key handlers forward to a screen before any
    // setMode.
    dummyModeObject_ = std::make_shared<ModeDummy>();
    currentModeObj_ = dummyModeObject_;
    // The store is not open yet, so this only mutes the log; the stored value survives.
    setDebugMode(false);
    addedListener_ = addEventListener(platform::Event::ADDED_TO_STAGE,
                                      [this](platform::Event&) { addedToStage(); });
}

App::~App() {
    if (instance == this) instance = nullptr;
    if (keyboardOwner == this) {
        keyboardOwner = nullptr;
        // Replaces the keyboard's handlers so it never calls into an application that has been
        // destroyed.
        Key::getInstance().press(nullptr).release(nullptr);
    }
}

App& App::getInstance() {
    if (!instance) {
        // Kept on the heap and never freed, so it outlives static destruction; its constructor
        // also sets instance, so later calls take the branch below.
        static auto* fallback = new std::shared_ptr<App>(std::make_shared<App>());
        return **fallback;
    }
    return *instance;
}

bool App::setDebugMode(bool on) {
    debugMode_ = on;
    Settings::getInstance().set("debugMode", on);
    Log::getInstance().skipLogging = !on;
    Velm::log(std::string("Logging turned ") + (on ? "on" : "off"));
    return on;
}

void App::toggleDebugMode() {
    setDebugMode(!debugMode_);
}

void App::toggleLogPane() {
    if (debugMode_) Log::getInstance().toggle();
}

void App::addMode(const std::string& name, std::shared_ptr<Mode> screen) {
    modes_[name] = std::move(screen);
}

std::string App::setMode(const std::string& name) {
    auto found = modes_.find(name);
    // An unknown name, or one registered with a null screen, leaves the current screen in place
    // and returns its name.
    if (found == modes_.end() || !found->second) {
        Velm::writeFailMessage("Tried to set unknown mode " + name);
        return mode_;
    }
    if (name == mode_ && !alwaysCallInit) {
        Velm::log("Already in mode " + name);
        return name;
    }
    Velm::log("Setting mode " + name);
    // Held here so that a screen stays alive through its own switch.
    std::shared_ptr<Mode> previous = currentModeObj_;
    if (previous) previous->deactivated();
    // The placeholder screen is never added as a child, so only a screen added by an earlier
    // switch is removed, with focus handed back to the stage.
    if (previous && previous->parent() == this) {
        removeChild(previous.get());
        if (platform::Stage* s = stage()) s->setFocus(s);
    }
    mode_ = name;
    // Starts the input grace period; see modeAcceptsInput.
    modeSetTime_ = tickNumber_;
    currentModeObj_ = found->second;
    std::shared_ptr<Mode> next = currentModeObj_;
    addChild(next);
    next->activated();
    return name;
}

bool App::modeAcceptsInput() const {
    // Example: a switch at step 100 accepts input from step 108, since 108 - 100 = 8 > 7.5, but
    // not at step 107.
    return tickNumber_ - modeSetTime_ > INPUT_GRACE_STEPS;
}

nlohmann::json App::setDefault(nlohmann::json& hash, const std::string& key,
                               const nlohmann::json& value) {
    // A value that is not an object gets nothing stored; the default is just returned.
    if (!hash.is_object()) {
        Velm::log("APP: setDefault on a value that is not a record");
        return value;
    }
    auto found = hash.find(key);
    if (found != hash.end()) return *found;
    hash[key] = value;
    return value;
}

void App::tick() {
    // Held so that a screen switching away from itself during its step stays alive meanwhile.
    std::shared_ptr<Mode> current = currentModeObj_;
    current->tick();
    ++tickNumber_;
}

void App::enterFrame() {
    const int elapsed = platform::getTimer() - prevFrameTime_;
    // Example: 40 ms elapsed gives 40 / 16.67 = 2 steps, the clock advances 33 ms and the other 7
    // ms count toward the next frame. After 200 ms, 12 steps are found but only 10 run.
    const int steps = static_cast<int>(elapsed / MS_PER_FRAME);
    // Whole milliseconds of every step found, run or not: dropped steps are never made up.
    prevFrameTime_ += static_cast<int>(steps * MS_PER_FRAME);
    const int toRun = std::min(steps, MAX_TICKS_PER_FRAME);
    for (int i = 0; i < toRun; ++i)
        tick();
    ++frameNumber_;
    // Counts ENTER_FRAME events, not steps.
    if (frameNumber_ % 100 == 0) everyHundredthFrame();
}

void App::keyPressed(int keyCode) {
    switch (keyCode) {
        case KEY_F9:
            toggleDebugMode();
            break;
        case KEY_L:
            toggleLogPane();
            break;
        case KEY_7:
        case KEY_8: {
            Log& log = Log::getInstance();
            // With the log pane hidden these keys return here and never reach the screen; every
            // other key, including F9 and L, is forwarded below.
            if (!log.show) return;
            const int amount = Key::getInstance().isPressed(KEY_SHIFT) ? 10 : 1;
            log.scroll(keyCode == KEY_7 ? -amount : amount);
            break;
        }
        default:
            break;
    }
    std::shared_ptr<Mode> current = currentModeObj_;
    current->keyPressed(keyCode);
}

void App::keyReleased(int keyCode) {
    std::shared_ptr<Mode> current = currentModeObj_;
    current->keyReleased(keyCode);
}

void App::init() {}

void App::everyHundredthFrame() {}

void App::addedToStage() {
    // Removed so the start-up below runs only once.
    removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
    platform::Stage* s = stage();
    Log::initInstance(*s);
    s->setAlign(platform::StageAlign::TOP);
    s->setScaleMode(platform::StageScaleMode::SHOW_ALL);
    frameworkInit();
}

void App::frameworkInit() {
    // Everything start-up stores reaches the disk in one write, however large the store.
    Settings::Batch startUp;
    Settings& settings = Settings::getInstance();
    // The store is opened before debug mode is read, so setDebugMode now writes through to it.
    if (!settings.init(appName)) Velm::log("APP: cannot save settings");
    setDebugMode(settings.getBool("debugMode", false));
    Log::getInstance().setShow(settings.getBool("showLogPane", false));
    init();
    // Taken after init, so the time init spends is not counted as elapsed steps on the first
    // frame.
    prevFrameTime_ = platform::getTimer();
    // Every dispatcher hears the frame; listening on ourselves ties the listener to our life.
    addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { enterFrame(); });
    // Skipped when init already switched screens or the initial name is not registered.
    if (currentModeObj_ == dummyModeObject_ && modes_.count(initialMode)) setMode(initialMode);
    Key& key = Key::getInstance();
    if (platform::Stage* s = stage()) key.listenTo(*s);
    key.press([this](int code) { keyPressed(code); }).release([this](int code) {
        keyReleased(code);
    });
    // Recorded so the destructor can take the handlers back.
    keyboardOwner = this;
    Velm::setAppVersion(appVersion);
}

}  // namespace velm
