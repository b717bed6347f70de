#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelList.h"

namespace velm {
class Mode;
}

// What the application asks of the layers above it: the language tables and the level list it
// builds, the screens it registers, and the few operations of the level screen, the title menu
// and the trophy and karma service that it calls. The top layer installs its implementation
// once, before the application object is built; until then there are no languages, no levels
// and no screens, and every call does nothing.
class GameScreens {
  public:
    struct Language {
        std::string name;
        // Field name (the English text) to its translation.
        nlohmann::json table;
    };
    struct Screen {
        std::string name;
        std::shared_ptr<velm::Mode> mode;
    };

    virtual ~GameScreens() = default;

    static GameScreens& get();
    // Null goes back to the empty services.
    static void install(std::shared_ptr<GameScreens> screens);

    // In the order they are registered; the first backs up the others.
    virtual std::vector<Language> languages() = 0;
    virtual std::shared_ptr<LevelList> createLevelList() = 0;
    // Every screen under its name, in the order of registration.
    virtual std::vector<Screen> screens() = 0;

    // The level screen: the puzzle editor is open, or a puzzle made in it is being tried.
    virtual bool editMode() = 0;
    virtual bool isTestingLevel() = 0;
    // Plays the level of that index, as the level select does.
    virtual void startGameAtLevel(int level) = 0;

    // The title menu: volume steps 0 (off) to 3, option labels, the update notice.
    virtual void setMusicVolume(int step) = 0;
    virtual void setSfxVolume(int step) = 0;
    virtual void updateMenuOpts() = 0;
    virtual void updateCheckTooltipChanged() = 0;

    // Trophies and karma.
    virtual void initKarma() = 0;
    virtual void fireTrophyEvent(const std::string& id) = 0;
    virtual void gainKarmaPoints(int points) = 0;
    virtual bool hasTrophy(const std::string& id) = 0;
};
