/*
 * Declares the GameScreens that supplies languages, the level list and the screens. Through it,
 * other code also reaches game, menu and karma screen actions without including those screens.
 */
#pragma once

#include "app/GameScreens.h"

// The application's view of the levels, the language tables and the screens.
class ScreenServices : public GameScreens {
  public:
    std::vector<Language> languages() override;
    std::shared_ptr<LevelList> createLevelList() override;
    std::vector<Screen> screens() override;

    bool editMode() override;
    bool isTestingLevel() override;
    void startGameAtLevel(int level) override;

    void setMusicVolume(int step) override;
    void setSfxVolume(int step) override;
    void updateMenuOpts() override;
    void updateCheckTooltipChanged() override;

    void initKarma() override;
    void fireTrophyEvent(const std::string& id) override;
    void gainKarmaPoints(int points) override;
    bool hasTrophy(const std::string& id) override;
};
