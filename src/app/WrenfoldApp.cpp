#include "app/WrenfoldApp.h"

#include <algorithm>

#include <ctime>
#include <sstream>
#include <stdexcept>

#include "app/GameScreens.h"
#include "app/RemoteLog.h"
#include "app/VersionCheck.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "framework/Mode.h"
#include "framework/Notices.h"
#include "framework/Settings.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/System.h"

namespace {

constexpr double FRAME_BAND = 75;
constexpr double CANVAS_RATIO = 1.6;
constexpr int CANVAS_WIDTH = 1280;
constexpr int CANVAS_HEIGHT = 800;

// Covers the 75 pixels around the canvas, so nothing drawn just outside it shows in a window
// larger than the canvas. The top and bottom bands reach over the corners.
std::shared_ptr<platform::Sprite> makeCanvasFrame(double width, double height) {
    auto frame = std::make_shared<platform::Sprite>();
    platform::Graphics& g = frame->graphics();
    g.beginFill(0x000000);
    g.drawRect(-FRAME_BAND, -FRAME_BAND, width + 2 * FRAME_BAND, FRAME_BAND);
    g.drawRect(-FRAME_BAND, 0, FRAME_BAND, height);
    g.drawRect(width, 0, FRAME_BAND, height);
    g.drawRect(-FRAME_BAND, height, width + 2 * FRAME_BAND, FRAME_BAND);
    g.endFill();
    return frame;
}

std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string localDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? text : "";
}

std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

}  // namespace

WrenfoldApp* WrenfoldApp::instance_ = nullptr;
std::string WrenfoldApp::komikaFont;
std::string WrenfoldApp::komikaBoldFont;
std::string WrenfoldApp::handFont;

const std::vector<std::string> WrenfoldApp::PRELOAD_ASSETS = {
    "anim-vud.png",
    "anim-virovave.png",
    "anim-vuzeve.png",
    "button-home.png",
    "button-play.png",
    "button-skip.png",
    "button-characters.png",
    "tiles.png",
    "shadow.png",
    "frame-game-blue1.jpg",
    "step.mp3",
    "WF-vuzeve-float.mp3",
    "button-undo.png",
    "button-reload.png",
    "pellet-animation.png",
    "balloon.png",
    "crystal.png",
    "WF-tile-crack.mp3",
    "WF-error.mp3",
    "WF-bark-single.mp3",
    "WF-bite.mp3",
    "WF-black-cloud.mp3",
    "WF-black-cloud-pop.mp3",
    "WF-lightbeam2.mp3",
    "black-cloud-bottom.png",
    "black-cloud-cover.png",
    "black-cloud-top-cover.png",
    "black-cloud-head.png",
    "WF-block-drop.mp3",
    "WF-break2.mp3",
    "WF-exit.mp3",
    "WF-slide.mp3",
    "WF-slide2.mp3",
    "WF-star.mp3",
    "WF-jump-landing.mp3",
    "WF-level-turn.mp3",
    "WF-level-turn-back.mp3",
    "frame-game-brown1.jpg",
    "frame-game-brown2.jpg",
    "frame-game-brown3.jpg",
    "frame-game-blue3.jpg",
    "story/character-storycards-vud.jpg",
    "story/character-storycards-virovave.jpg",
    "story/character-storycards-vuzeve.jpg",
    "emptyrooms.mp3",
    "catnmouse.mp3",
    "handsoftime.mp3",
    "pastevents.mp3",
    "character-vuzeve.png",
    "anim-virovave-alt.png",
    "anim-vud-alt.png",
};

const std::vector<std::string> WrenfoldApp::EARLY_PICTURES = {
    "frame-game-blue2.jpg", "title.png",        "twitter.png",         "facebook.png",
    "pellet_iso.png",       "arrows.png",       "character-vud.png",   "character-virovave.png",
    "text-box-small.png",   "text-box-big.png", "text-box-medium.png", "button-text-small.png",
    "button-text-big.png",  "cross.png",        "exitglow.png",        "star.png",
    "achievements.png",
};

const std::vector<std::pair<std::string, double>> WrenfoldApp::RELATIVE_LOUDNESS = {
    {"WF-exit.mp3", 1.3},
    {"WF-break.mp3", 0.6},
    {"WF-break2.mp3", 0.6},
    {"WF-star.mp3", 1.0},
    {"step.mp3", 0.5},
    {"WF-vuzeve-float.mp3", 0.35},
    {"WF-bark-single.mp3", 2.0},
    {"WF-block-drop.mp3", 2.5},
    {"WF-slide.mp3", 2.0},
    {"WF-slide2.mp3", 2.0},
    {"WF-black-cloud.mp3", 2.0},
    {"WF-black-cloud-drop.mp3", 1.0},
    {"WF-black-cloud-pop.mp3", 3.0},
    {"WF-lightbeam2.mp3", 6.0},
    {"WF-jump-landing.mp3", 2.0},
    {"WF-pickup-orb.mp3", 2.0},
    {"WF-level-turn.mp3", 2.0},
    {"WF-level-turn-back.mp3", 2.0},
    {"WF-tooltip.mp3", 0.3},
    {"handsoftime.mp3", 0.7},
};

WrenfoldApp::WrenfoldApp()
    : versionCheckUrl(std::string(WF_WEB_HOST) + VersionCheck::PATH),
      versionCheck_(std::make_unique<VersionCheck>([this](const VersionCheck::Notice& notice) {
          updateCheckText = notice.text;
          updateCheckUrl = notice.url;
          GameScreens::get().updateCheckTooltipChanged();
      })) {
    appName = "WrenfoldSundercove";
    appVersion = "1.0";
    instance_ = this;
    if (komikaFont.empty()) komikaFont = velm::Velm::getFont("Komika_Text.ttf");
    if (komikaBoldFont.empty()) komikaBoldFont = velm::Velm::getFont("Komika_Text_Bold.ttf");
    if (handFont.empty()) handFont = velm::Velm::getFont("handsean.ttf");

    GameScreens& screens = GameScreens::get();
    velm::Text& text = velm::Text::getInstance();
    for (const GameScreens::Language& language : screens.languages()) {
        text.addLanguage(language.name, language.table);
    }
    levels = screens.createLevelList();
    for (const GameScreens::Screen& screen : screens.screens()) {
        addMode(screen.name, screen.mode);
    }
    initialMode = "logo";
}

WrenfoldApp::~WrenfoldApp() {
    if (instance_ == this) instance_ = nullptr;
}

std::shared_ptr<WrenfoldApp> WrenfoldApp::getInstance() {
    if (!instance_) {
        // Never destroyed: the application object lives until the process ends.
        static auto* built = new std::shared_ptr<WrenfoldApp>();
        if (!*built) *built = std::make_shared<WrenfoldApp>();
        instance_ = built->get();
    }
    return std::static_pointer_cast<WrenfoldApp>(instance_->shared_from_this());
}

void WrenfoldApp::main() {
    platform::Stage* stage = platform::Stage::current();
    if (!stage) throw std::runtime_error("The game started before its window existed");
    const std::shared_ptr<platform::Sprite>& root = stage->root();
    // On the stage at once: the whole framework start-up runs inside this call.
    root->addChild(getInstance());
    root->addChild(makeCanvasFrame(stage->canvasWidth(), stage->canvasHeight()));
}

std::string WrenfoldApp::prepText(const std::string& text) {
    return replaceAll(replaceAll(text, "'", "\u2019"), "...", "\u2026");
}

void WrenfoldApp::init() {
    App::init();
    updateCheck();
    RemoteLog::getInstance().enabled = false;
    velm::Audio& audio = velm::Audio::getInstance();
    for (const auto& [sound, factor] : RELATIVE_LOUDNESS) {
        audio.setRelativeLoudness(sound, factor);
    }
    RemoteLog::write("App start: " + localDateTime(), 1);
    preloadAssets();
    readLevelStatusFromSettings();

    velm::Settings& settings = velm::Settings::getInstance();
    prevVersionPlayed = settings.getString("lastVersionPlayed", "");
    settings.set("lastVersionPlayed", appVersion);
    setLanguageFromSettings();
    GameScreens::get().initKarma();
    // Once the game is finished, the title menu shows the pair together.
    if (GameScreens::get().hasTrophy("COMPLETE_GAME"))
        velm::AssetManager::getInstance().addAsset("character-kiss.png");
    setVolumeFromSettings();
    velm::Velm::log("INIT DONE");

    setFullscreen(fullscreenSetting());
    // Weak, so a listener left on the stage never reaches an application object that is gone.
    std::weak_ptr<platform::DisplayObject> self = weak_from_this();
    if (platform::Stage* s = stage()) {
        s->addEventListener(platform::Event::RESIZE, [self](platform::Event&) {
            if (auto app = self.lock()) static_cast<WrenfoldApp&>(*app).resized();
        });
    }
    importOlderProgressFile();
}

void WrenfoldApp::everyHundredthFrame() {
    RemoteLog::getInstance().checkSend();
}

void WrenfoldApp::updateCheck() {
    versionCheck_->send(versionCheckUrl, appVersion);
}

void WrenfoldApp::preloadAssets() {
    velm::AssetManager::getInstance().addAssets(PRELOAD_ASSETS);
    velm::AssetManager::getInstance().addAssets(EARLY_PICTURES);
}

void WrenfoldApp::resized() {
    platform::Stage* s = stage();
    if (!s) return;
    const bool full = s->displayState() != platform::StageDisplayState::NORMAL;
    velm::Velm::log(std::string("RESIZE event, detected ") + (full ? "fullscreen" : "windowed"));
    // A full screen that nobody carried out is nobody's switch: the player's choice stays stored
    // for a window manager that takes the window up later.
    const bool switched = s->displayState() == s->askedDisplayState();
    const bool stores = switched && fullscreenSetting() != full;
    if (stores) {
        velm::Velm::log(std::string("FULLSCREEN EVENT ") + (full ? "FULL_SCREEN" : "NORMAL"));
        velm::Settings::getInstance().set("fullscreen", full);
    }
    // The menu tells what the window is, stored or not.
    if (stores || !switched) GameScreens::get().updateMenuOpts();
    centerOnScreen();
}

void WrenfoldApp::setFullscreen(bool on) {
    platform::Stage* s = stage();
    if (!s) {
        velm::Velm::log("setFullscreen: the game is not on the stage yet");
        return;
    }
    // Read before the switch, whose resize may store the state the window ends in. Only the stored
    // setting is the player's request: full screen on a small screen is the game's own choice.
    const bool playerAsked = on && velm::Settings::getInstance().getBool("fullscreen", false);
    s->setDisplayState(on ? platform::StageDisplayState::FULL_SCREEN
                          : platform::StageDisplayState::NORMAL);
    centerOnScreen();
    if (on && s->displayState() == platform::StageDisplayState::NORMAL)
        fullscreenRefused(playerAsked);
}

bool WrenfoldApp::fullscreenShown() {
    const platform::Stage* s = instance_ ? instance_->stage() : nullptr;
    return s ? s->displayState() != platform::StageDisplayState::NORMAL : fullscreenSetting();
}

bool WrenfoldApp::fullscreenSetting() {
    const ScreenSize screen = instance_ ? instance_->screenSize() : screenResolution();
    const bool smallScreen = screen.width < CANVAS_WIDTH || screen.height < CANVAS_HEIGHT;
    return velm::Settings::getInstance().getBool("fullscreen", smallScreen);
}

void WrenfoldApp::fullscreenRefused(bool playerAsked) {
    velm::Velm::log("Full screen could not be switched on");
    // Nothing is stored: a window manager that takes the window up later is asked for the
    // player's choice, and the menu stores what its own switch ends in.
    if (!playerAsked || toldFullscreenRefused_) return;
    // Once a run: a player who asks again has been told why nothing happens.
    toldFullscreenRefused_ = true;
    velm::Notices::getInstance().post({FULLSCREEN_REFUSED});
}

void WrenfoldApp::centerOnScreen() {
    platform::Stage* s = stage();
    if (!s) return;
    // The stage letterboxes the canvas and centres it on the screen itself, black frame and all,
    // so the application stays at the canvas corner: an offset of its own would count twice and
    // push the game under the frame. The log still tells where the stage put the canvas.
    setX(0);
    setY(0);
    const bool full = s->displayState() != platform::StageDisplayState::NORMAL;
    s->setAlign(full ? platform::StageAlign::CENTER : platform::StageAlign::TOP);
    if (!full) return;
    const ScreenSize screen = screenSize();
    if (screen.width <= 0 || screen.height <= 0) {
        velm::Velm::log("Center on screen: unknown screen size");
        return;
    }
    const double width = screen.width;
    const double height = screen.height;
    const double ratio = width / height;
    if (ratio < CANVAS_RATIO) {
        velm::Velm::log("Center on screen: y = " +
                        numberText((height - width / CANVAS_RATIO) * 0.5));
    } else if (ratio > CANVAS_RATIO) {
        velm::Velm::log("Center on screen: x = " +
                        numberText((width - height * CANVAS_RATIO) * 0.5));
    } else {
        velm::Velm::log("Center on screen: NOP");
    }
}

void WrenfoldApp::setVolumeFromSettings() {
    velm::Settings& settings = velm::Settings::getInstance();
    GameScreens& screens = GameScreens::get();
    screens.setMusicVolume(settings.getIntIn("musicVolume", 2, 0, MAX_VOLUME_STEP));
    screens.setSfxVolume(settings.getIntIn("sfxVolume", 3, 0, MAX_VOLUME_STEP));
}

void WrenfoldApp::switchLanguage() {
    velm::Settings::getInstance().set("language", velm::Text::getInstance().nextLanguage());
}

void WrenfoldApp::setLanguageFromSettings() {
    velm::Text& text = velm::Text::getInstance();
    const std::string stored = velm::Settings::getInstance().getString("language", "English");
    const auto& names = text.languageNames;
    if (std::find(names.begin(), names.end(), stored) == names.end()) {
        velm::Velm::log("Stored language \"" + stored +
                        "\" is not one of the game's; using English");
        text.setLanguage("English");
        return;
    }
    text.setLanguage(stored);
}

void WrenfoldApp::exitGame() {
    // Nothing to save: every setting was stored when it changed.
    platform::requestExit(0);
}
