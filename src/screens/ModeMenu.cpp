#include "screens/ModeMenu.h"

#include <algorithm>
#include <cmath>

#include "app/WrenfoldApp.h"
#include "framework/Audio.h"
#include "framework/Settings.h"
#include "framework/Velm.h"
#include "platform/Event.h"
#include "platform/System.h"
#include "platform/TextField.h"

namespace {

constexpr double MUSIC_VOLUME_BASE = 2.2;
constexpr double SFX_VOLUME_BASE = 2.5;
constexpr double NOTICE_FONT_SIZE = 18;

}  // namespace

const std::shared_ptr<ModeMenu>& ModeMenu::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeMenu>(std::make_shared<ModeMenu>());
    return *instance;
}

int ModeMenu::volumeStep(int step, const char* what) {
    if (step >= 0 && step <= MAX_VOLUME_STEP) return step;
    const int within = std::clamp(step, 0, MAX_VOLUME_STEP);
    velm::Velm::log(std::string("Menu: ") + what + " step " + std::to_string(step) +
                    " is not 0 to 3; using " + std::to_string(within));
    return within;
}

void ModeMenu::setMusicVolume(int step) {
    step = volumeStep(step, "music volume");
    velm::Settings::getInstance().set("musicVolume", step);
    velm::Audio& audio = velm::Audio::getInstance();
    if (step == 0) {
        audio.setMusic(false);
    } else {
        audio.setMusic(true);
        audio.setMusicVolume(std::pow(MUSIC_VOLUME_BASE, step) /
                             std::pow(MUSIC_VOLUME_BASE, MAX_VOLUME_STEP));
    }
    updateMenuOpts();
}

void ModeMenu::setSfxVolume(int step) {
    step = volumeStep(step, "sound volume");
    velm::Settings::getInstance().set("sfxVolume", step);
    velm::Audio& audio = velm::Audio::getInstance();
    if (step == 0) {
        audio.setSfx(false);
    } else {
        audio.setSfx(true);
        audio.setSfxVolume(std::pow(SFX_VOLUME_BASE, step) /
                           std::pow(SFX_VOLUME_BASE, MAX_VOLUME_STEP));
    }
    updateMenuOpts();
}

void ModeMenu::initMenuOptions() {
    updateMenuOpts();
}

void ModeMenu::updateMenuOpts() {}

void ModeMenu::updateCheckTooltipChanged() {
    const std::string& text = WrenfoldApp::getInstance()->updateCheckText;
    if (text.empty()) return;
    if (updateNotice_) removeChild(updateNotice_.get());
    updateNotice_ = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = NOTICE_FONT_SIZE * WrenfoldApp::komikaMultiplier;
    format.color = UPDATE_NOTICE_COLOR;
    updateNotice_->setDefaultTextFormat(format);
    updateNotice_->setAutoSize(platform::TextAutoSize::LEFT);
    updateNotice_->setSelectable(false);
    updateNotice_->setText(text);
    updateNotice_->setX(UPDATE_NOTICE_X);
    updateNotice_->setY(UPDATE_NOTICE_Y);
    updateNotice_->addEventListener(platform::MouseEvent::CLICK,
                                    [this](platform::Event&) { openUpdateNotice(); });
    addChild(updateNotice_);
}

void ModeMenu::openUpdateNotice() {
    platform::openWebPage(WrenfoldApp::getInstance()->updateCheckUrl);
}
