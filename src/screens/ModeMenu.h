#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/WrenfoldApp.h"
#include "framework/Mode.h"
#include "platform/Bitmap.h"
#include "platform/Sprite.h"

class Button;
class ButtonText;
class MenuOption;

// The title screen: background, title, the two characters, a column of entries with a glowing
// selected one and the selection orb beside it, the social buttons and the version check's
// update notice. The same screen shows the settings menu in the main menu's place. Entries are
// chosen with the arrow keys and Enter or Space, or with the mouse.
class ModeMenu : public velm::Mode {
  public:
    static constexpr double XOFFSET = 390;
    static constexpr double YOFFSET = 330;
    // A selected entry slides this far left.
    static constexpr double SELECTED_X = 370;
    static constexpr double SETTINGS_YDIST = 41.25;
    static constexpr int MAX_VOLUME_STEP = WrenfoldApp::MAX_VOLUME_STEP;
    // Showings of the help and of the social tooltip, counted down from this.
    static constexpr int TOOLTIP_SHOWINGS = 3;
    static constexpr double UPDATE_NOTICE_X = 235;
    static constexpr double UPDATE_NOTICE_Y = 120;
    static constexpr uint32_t UPDATE_NOTICE_COLOR = 0xFFFF00;
    // Karma points that bring the bonus chapter's entry.
    static constexpr int SPICE_KARMA = 10;
    // Steps of one full cross-fade of the two title characters.
    static constexpr int TITLE_FADE_STEPS = 500;

    static const std::shared_ptr<ModeMenu>& getInstance();

    void keyPressed(int keyCode) override;
    void tick() override;
    void activated() override;
    void setup() override;

    // Runs one menu command (the entries' commands, and "lang" for the language).
    virtual void executeCommand(const std::string& command);
    // Asks before resetting the player's progress.
    virtual void dlgResetProgress();
    // Stores the step (0 off, 1 to 3) under "sfxVolume" and applies it: off, or on at
    // 2.5^step / 2.5^3 of full loudness. A step outside 0..3 is logged and brought within.
    virtual void setSfxVolume(int step);
    // The same for the music, under "musicVolume", at 2.2^step / 2.2^3.
    virtual void setMusicVolume(int step);
    virtual void moveCursor(int direction);
    virtual void showSettingsMenu(bool on);
    virtual void confirmMenuOpt();
    // Selects an entry of the menu shown; entries of other menus are ignored.
    virtual void setSelectedItem(const MenuOption& entry);
    static std::string getVolumeText(int step);
    // Relabels the settings entries from the current values.
    virtual void updateMenuOpts();
    // The entries of the menu shown now.
    const std::vector<std::shared_ptr<MenuOption>>& getOpts() const;
    // Rebuilds both menus (entries come and go with karma and progress, labels with the
    // language); the selection stays on the same command, or within the new list.
    virtual void initMenuOptions();
    // Shows the version check's notice, replacing an earlier one; pressing it opens its link.
    virtual void updateCheckTooltipChanged();
    // Hands the title screen's one hint (help, bonus, social or editor, the first that is due)
    // to the tooltip manager.
    virtual void initTooltips();

    bool lockMenu = false;
    bool inSettings = false;
    int sfxVol = 0;
    int musicVol = 0;
    int selectedMenuOpt = -1;
    std::shared_ptr<platform::Sprite> settingsMenu;
    std::shared_ptr<platform::Sprite> mainMenu;
    std::vector<std::shared_ptr<MenuOption>> settingsOpts;
    std::vector<std::shared_ptr<MenuOption>> menuOpts;
    std::shared_ptr<platform::Bitmap> selOrb;
    std::shared_ptr<ButtonText> buttUpdate;
    std::shared_ptr<Button> buttFacebook;
    std::shared_ptr<Button> buttTwitter;
    std::shared_ptr<platform::Bitmap> titleVud;
    // None once the game is completed: Vud's picture then shows the two together.
    std::shared_ptr<platform::Bitmap> titleVirovave;

  private:
    static std::shared_ptr<platform::Bitmap> picture(const std::string& name, double x, double y);
    static std::shared_ptr<Button> socialButton(const std::string& image, double x, int which);
    static int volumeStep(int step, const char* what);
    // A damaged count of showings left is taken as none.
    static int tooltipShowingsLeft(const std::string& key);
    std::vector<std::shared_ptr<MenuOption>> buildMainOptions();
    std::vector<std::shared_ptr<MenuOption>> buildSettingsOptions();
    std::vector<std::string> settingsLabels() const;
    // Index within the shown menu of the entry running that command, or -1.
    int indexOf(const std::string& command) const;
    // Puts the entry's look (x, glow) and the orb at once, or tweened.
    void showSelected(MenuOption& entry, bool selected, bool animate);
    void moveOrb(int index, bool animate);
    void toggleFullscreen();
    void rebuildTitleCharacters();
    // A hint record pointing at the main entry of that index.
    nlohmann::json entryTooltip(const std::string& text, int index,
                                const std::string& hideOn) const;

    // Both once per run: the fade-in, and the count-down of the hints' start counters.
    bool firstRun_ = true;
    bool firstTimeThisRun_ = true;
};
