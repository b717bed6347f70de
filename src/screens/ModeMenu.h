#pragma once

#include <memory>
#include <string>

#include "framework/Mode.h"

namespace platform {
class TextField;
}

// The title menu with its settings: the music and sound volumes and the update notice of the
// version check.
class ModeMenu : public velm::Mode {
  public:
    static constexpr int MAX_VOLUME_STEP = 3;
    static constexpr double UPDATE_NOTICE_X = 235;
    static constexpr double UPDATE_NOTICE_Y = 120;
    static constexpr uint32_t UPDATE_NOTICE_COLOR = 0xffff00;

    static const std::shared_ptr<ModeMenu>& getInstance();

    // Stores the step (0 off, 1 to 3) under "musicVolume" and applies it: off, or on at
    // 2.2^step / 2.2^3 of full volume.
    void setMusicVolume(int step);
    // Stores the step under "sfxVolume" and applies it: off, or on at 2.5^step / 2.5^3.
    void setSfxVolume(int step);
    // Rebuilds the menu's entries, which depend on karma and progress.
    void initMenuOptions();
    // Relabels the menu's options from the settings.
    void updateMenuOpts();
    // Shows the version check's notice, replacing an earlier one; pressing it opens its link.
    void updateCheckTooltipChanged();

    // The notice shown, or nullptr.
    const std::shared_ptr<platform::TextField>& updateNotice() const { return updateNotice_; }
    // What pressing the notice does.
    void openUpdateNotice();

  private:
    // A step outside 0..3 is logged and brought within.
    static int volumeStep(int step, const char* what);

    std::shared_ptr<platform::TextField> updateNotice_;
};
