/*
 * Provides the do-nothing services and the one installed instance that get returns. The instance
 * sits behind a heap pointer that is never deleted, so it is never destroyed at exit. install
 * swaps what it points to, and a null argument puts fresh defaults in place.
 */
#include "app/GameScreens.h"

namespace {

// The level list the defaults hand out: no levels, and nullptr for every index.
class NoLevels : public LevelList {
  public:
    int numberOfLevels() const override { return 0; }
    int chapterLength(int) const override { return 0; }
    const nlohmann::json* level(int) const override { return nullptr; }
};

std::shared_ptr<GameScreens>& installed() {
    // Built on first use, already holding the defaults, so get works before any install.
    static auto* services = new std::shared_ptr<GameScreens>(std::make_shared<GameScreens>());
    return *services;
}

}  // namespace

// The reference may stop being valid after a later install, unless another owner still holds the
// old services.
GameScreens& GameScreens::get() {
    return *installed();
}

void GameScreens::install(std::shared_ptr<GameScreens> screens) {
    // Never leaves a null pointer behind, so get never dereferences null.
    installed() = screens ? std::move(screens) : std::make_shared<GameScreens>();
}

std::vector<GameScreens::Language> GameScreens::languages() {
    return {};
}

std::shared_ptr<LevelList> GameScreens::createLevelList() {
    return std::make_shared<NoLevels>();
}

std::vector<GameScreens::Screen> GameScreens::screens() {
    return {};
}

bool GameScreens::editMode() {
    return false;
}

bool GameScreens::isTestingLevel() {
    return false;
}

void GameScreens::startGameAtLevel(int) {}
void GameScreens::setMusicVolume(int) {}
void GameScreens::setSfxVolume(int) {}
void GameScreens::updateMenuOpts() {}
void GameScreens::updateCheckTooltipChanged() {}
void GameScreens::initKarma() {}
void GameScreens::fireTrophyEvent(const std::string&) {}
void GameScreens::gainKarmaPoints(int) {}

bool GameScreens::hasTrophy(const std::string&) {
    return false;
}
