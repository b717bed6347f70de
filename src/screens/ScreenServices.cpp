/*
 * Answers the application's GameScreens questions by forwarding each call to the singleton of the
 * screen that owns the behaviour. The language list, the level list and the named screen list are
 * also built here. The first getInstance of each screen constructs it, so the order of the calls
 * in screens() sets the order in which screens are built.
 */
#include "screens/ScreenServices.h"

#include "levels/LevelsWF2.h"
#include "levels/ModeChapterIntro.h"
#include "levels/ModeCredits.h"
#include "levels/StringsDE.h"
#include "levels/StringsEN.h"
#include "levels/StringsNL.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "screens/ModeLoading.h"
#include "screens/ModeLogo.h"
#include "screens/ModeMenu.h"
#include "screens/ModeSelectLevel.h"

// Languages are listed English, Dutch, German, each as its name and string table.
std::vector<GameScreens::Language> ScreenServices::languages() {
    return {{StringsEN::langName, StringsEN::data},
            {StringsNL::langName, StringsNL::data},
            {StringsDE::langName, StringsDE::data}};
}

// Each call makes a new level list.
std::shared_ptr<LevelList> ScreenServices::createLevelList() {
    return std::make_shared<LevelsWF2>();
}

std::vector<GameScreens::Screen> ScreenServices::screens() {
    // Each screen is built here, in this order, by its first getInstance().
    std::vector<Screen> list;
    // Each entry pairs a name string with the screen's shared instance.
    list.push_back({"game", ModeGame::getInstance()});
    list.push_back({"menu", ModeMenu::getInstance()});
    list.push_back({"select", ModeSelectLevel::getInstance()});
    list.push_back({"karma", ModeKarma::getInstance()});
    list.push_back({"credits", ModeCredits::getInstance()});
    list.push_back({"chapterintro", ModeChapterIntro::getInstance()});
    list.push_back({"logo", ModeLogo::getInstance()});
    list.push_back({"loading", ModeLoading::getInstance()});
    return list;
}

// The edit and test state belong to the game screen.
bool ScreenServices::editMode() {
    return ModeGame::getInstance()->editMode;
}

bool ScreenServices::isTestingLevel() {
    return ModeGame::getInstance()->isTestingLevel();
}

void ScreenServices::startGameAtLevel(int level) {
    ModeGame::getInstance()->startGameAtLevel(level);
}

// The volume and menu option updates go to the menu screen, which holds those controls.
void ScreenServices::setMusicVolume(int step) {
    ModeMenu::getInstance()->setMusicVolume(step);
}

void ScreenServices::setSfxVolume(int step) {
    ModeMenu::getInstance()->setSfxVolume(step);
}

void ScreenServices::updateMenuOpts() {
    ModeMenu::getInstance()->updateMenuOpts();
}

void ScreenServices::updateCheckTooltipChanged() {
    ModeMenu::getInstance()->updateCheckTooltipChanged();
}

// Karma and trophies are handled by the karma screen.
void ScreenServices::initKarma() {
    ModeKarma::getInstance()->initKarma();
}

void ScreenServices::fireTrophyEvent(const std::string& id) {
    ModeKarma::getInstance()->fireTrophyEvent(id);
}

void ScreenServices::gainKarmaPoints(int points) {
    ModeKarma::getInstance()->gainKarmaPoints(points);
}

bool ScreenServices::hasTrophy(const std::string& id) {
    return ModeKarma::getInstance()->hasTrophy(id);
}
