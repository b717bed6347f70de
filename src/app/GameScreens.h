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
// and no screens, and every call does nothing. An implementation overrides what it offers; the
// rest keeps these do-nothing defaults.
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
    virtual std::vector<Language> languages();
    virtual std::shared_ptr<LevelList> createLevelList();
    // Every screen under its name, in the order of registration.
    virtual std::vector<Screen> screens();

    // The level screen: the puzzle editor is open, or a puzzle made in it is being tried.
    virtual bool editMode();
    virtual bool isTestingLevel();
    // Plays the level of that index, as the level select does.
    virtual void startGameAtLevel(int level);

    // The title menu: volume steps 0 (off) to 3, option labels, the update notice.
    virtual void setMusicVolume(int step);
    virtual void setSfxVolume(int step);
    virtual void updateMenuOpts();
    virtual void updateCheckTooltipChanged();

    // Trophies and karma.
    virtual void initKarma();
    virtual void fireTrophyEvent(const std::string& id);
    virtual void gainKarmaPoints(int points);
    virtual bool hasTrophy(const std::string& id);
};
