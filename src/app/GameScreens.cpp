#include "app/GameScreens.h"

namespace {

class NoLevels : public LevelList {
  public:
    int numberOfLevels() const override { return 0; }
    int chapterLength(int) const override { return 0; }
    const nlohmann::json* level(int) const override { return nullptr; }
};

class NoGameScreens : public GameScreens {
  public:
    std::vector<Language> languages() override { return {}; }
    std::shared_ptr<LevelList> createLevelList() override { return std::make_shared<NoLevels>(); }
    std::vector<Screen> screens() override { return {}; }
    bool editMode() override { return false; }
    bool isTestingLevel() override { return false; }
    void startGameAtLevel(int) override {}
    void setMusicVolume(int) override {}
    void setSfxVolume(int) override {}
    void updateMenuOpts() override {}
    void updateCheckTooltipChanged() override {}
    void initKarma() override {}
    void fireTrophyEvent(const std::string&) override {}
    void gainKarmaPoints(int) override {}
    bool hasTrophy(const std::string&) override { return false; }
};

std::shared_ptr<GameScreens>& installed() {
    static auto* services = new std::shared_ptr<GameScreens>(std::make_shared<NoGameScreens>());
    return *services;
}

}  // namespace

GameScreens& GameScreens::get() {
    return *installed();
}

void GameScreens::install(std::shared_ptr<GameScreens> screens) {
    installed() = screens ? std::move(screens) : std::make_shared<NoGameScreens>();
}
