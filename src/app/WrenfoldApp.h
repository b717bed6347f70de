#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LevelList.h"
#include "app/ScreenResolution.h"
#include "framework/App.h"
#include "framework/Settings.h"

class VersionCheck;

// The game's application object: gives the framework the game's name, fonts, languages, level
// list and screens, runs the game's start-up once the settings store is open, keeps how well
// each level was solved, and offers the window, volume, language and exit operations.
class WrenfoldApp : public velm::App {
  public:
    static constexpr double komikaMultiplier = 1.2;
    // The volume steps of music and sound effects run from 0 (off) to this.
    static constexpr int MAX_VOLUME_STEP = 3;
    // Files of the game's three fonts, set by the first application object built.
    static std::string komikaFont;
    static std::string komikaBoldFont;
    static std::string handFont;

    // Pictures and sounds checked at start, in this order.
    static const std::vector<std::string> PRELOAD_ASSETS;
    // Pictures of the title menu, its dialogs, the first level and the trophy popups, queued
    // after the preload list so that their first showing finds them decoded.
    static const std::vector<std::string> EARLY_PICTURES;
    // Loudness factors that even out the recordings, registered in this order.
    static const std::vector<std::pair<std::string, double>> RELATIVE_LOUDNESS;
    // Set once the older progress file has been imported, so it is never imported twice.
    static constexpr const char* PROGRESS_IMPORTED_KEY = "progressFileImported";
    // Told when the display does not carry out a switch to full screen.
    static constexpr const char* FULLSCREEN_REFUSED =
        "This display cannot show the game in full screen, so it stays in its window.";

    WrenfoldApp();
    ~WrenfoldApp() override;

    // The application object built last; one is built when there is none.
    static std::shared_ptr<WrenfoldApp> getInstance();
    // The game's start, once the window and its stage exist: the application object goes on the
    // root container and, above it, the black frame around the canvas.
    static void main();
    // Apostrophes become U+2019 and each "..." (from the left) one ellipsis U+2026.
    static std::string prepText(const std::string& text);

    virtual void updateCheck();
    // Replaces the settings by a JSON object and brings everything that caches a setting up to
    // date; false (logged) for a text that is not a JSON object, with nothing changed.
    virtual bool importProgressData(const std::string& json);
    virtual std::string exportProgressData();
    // 0 for an index outside the statuses kept.
    virtual int getLevelStatus(int level) const;
    virtual void checkCompletionStatus();
    // Keeps the better status; each spark gained earns a karma point outside the editor.
    virtual void setLevelStatus(int level, int status);
    virtual void resetLevelProgress();
    virtual void saveLevelSettings();
    virtual void resetSessionCount();
    virtual void preloadAssets();
    virtual void exitGame();
    virtual void centerOnScreen();
    virtual void setFullscreen(bool on);
    // The stored "fullscreen"; with nothing stored, the state the game starts in (full screen on
    // a screen smaller than the canvas), so that the menu tells what the screen shows. Static, so
    // that relabelling the menu never builds the application.
    static bool fullscreenSetting();
    // Whether the window is in full screen; before the game is on the stage, the stored choice.
    static bool fullscreenShown();
    virtual void setVolumeFromSettings();
    virtual void readLevelStatusFromSettings();
    // Makes the next language current and stores it under "language".
    virtual void switchLanguage();
    // The stored language, or English when the stored name is none of the game's (logged).
    virtual void setLanguageFromSettings();

    std::string updateCheckUrl;
    std::string updateCheckText;
    // The version of the previous run, as found at start; nothing before init.
    std::optional<std::string> prevVersionPlayed;
    // Per level: 0 none, 1 done, 2 silver, 3 gold.
    std::vector<int> levelStatus;
    std::shared_ptr<LevelList> levels;
    // Where the version check posts.
    std::string versionCheckUrl;
    // The screen the window is shown on.
    std::function<ScreenSize()> screenSize = screenResolution;

  protected:
    void init() override;
    void everyHundredthFrame() override;

  private:
    static WrenfoldApp* instance_;

    void resized();
    // A switch to full screen the display did not carry out: the setting stays off, and a
    // player who asked for it is told.
    void fullscreenRefused(bool playerAsked);
    // Tells of an import, or of a file set aside, that the player is still to be told of, then
    // imports the older file.
    void importOlderProgressFile();
    // importProgressData, with marks written in the same write as the progress (see
    // velm::Settings::importJson).
    bool importProgress(const std::string& json, const velm::Settings::Value& marks);
    // The import of the file's first line; false when the file is to stay (or was set aside as
    // damaged).
    bool importFromOlderFile(const std::filesystem::path& path, const std::string& line,
                             const std::string& digest);
    void setAsideOlderFile(const std::filesystem::path& path, const std::string& reason);

    std::unique_ptr<VersionCheck> versionCheck_;
    bool toldFullscreenRefused_ = false;
};
