/*
 * Checks the game's application object through a fixture that builds the app, a stage and a set of
 * screens that record each call as a short text such as "karma 2" or "trophy COMPLETE_GAME".
 * start() runs the start-up sequence, and the tests then compare the recorded calls in order and
 * read back the settings store, the log and posted notices. Start-up reads the stored values and
 * the screen size, so writeStore and screenSize are set before start(). Several tests call
 * TearDown and SetUp inside a loop so that each case begins with a fresh application.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "AppTestSupport.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "platform/Assets.h"
#include "support/StoreSaves.h"

namespace {

using velm::Settings;

namespace fs = std::filesystem;

// Gives the position of the first matching call, or calls.size() when there is none.
size_t indexOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
}

// True when path names the packaged font file, by an absolute path.
bool isPackagedFont(const std::string& path, const std::string& file) {
    // The base folder is joined to the relative path as plain text, the same way filePath builds
    // paths in the manifest tests.
    const fs::path packaged = platform::Assets::packaged().baseFolder() + "assets/fonts/" + file;
    // The error_code overload keeps equivalent from throwing when either file is missing, and it
    // then returns false.
    std::error_code ec;
    return fs::path(path).is_absolute() && fs::equivalent(path, packaged, ec);
}

TEST_F(WrenfoldAppFixture, BuildingTheApplicationGivesTheFrameworkTheGame) {
    EXPECT_EQ(app->appName, "WrenfoldSundercove");
    EXPECT_EQ(app->appVersion, "1.0");
    EXPECT_EQ(app->initialMode, "logo");
    EXPECT_TRUE(isPackagedFont(WrenfoldApp::komikaFont, "Komika_Text.ttf"));
    EXPECT_TRUE(isPackagedFont(WrenfoldApp::komikaBoldFont, "Komika_Text_Bold.ttf"));
    EXPECT_TRUE(isPackagedFont(WrenfoldApp::handFont, "handsean.ttf"));
    ASSERT_TRUE(app->levels);
    EXPECT_EQ(app->levels->numberOfLevels(), 93);
    EXPECT_EQ(WrenfoldApp::getInstance(), app);

    velm::Text& text = velm::Text::getInstance();
    // Switching to Dutch first means the English check after start() shows that start-up resets
    // the language, not that the language never changed.
    text.setLanguage("Nederlands");
    EXPECT_EQ(velm::Text::T("Music"), "Muziek");

    start();
    // Every run starts in English, and on the first screen.
    EXPECT_EQ(*text.language, "English");
    EXPECT_EQ(app->mode(), "logo");
    EXPECT_EQ(app->currentModeObj(), screens->logo);
    EXPECT_EQ(app->setMode("menu"), "menu");
}

TEST_F(WrenfoldAppFixture, StartUpRunsTheGamesSequence) {
    start();
    // A fresh store gives music on step 2 and effects on step 3, and karma is set up before either
    // volume.
    const std::vector<std::string> expected = {"init karma", "music 2", "sfx 3"};
    EXPECT_EQ(screens->calls, expected);
    ASSERT_TRUE(app->prevVersionPlayed);
    // With no stored version, the previous version reads as empty, and the running version is then
    // stored for the next run.
    EXPECT_EQ(*app->prevVersionPlayed, "");
    EXPECT_EQ(Settings::getInstance().getString("lastVersionPlayed", ""), "1.0");

    // Each loudness factor the app declares must reach the audio service unchanged, and the count
    // catches entries that are added or dropped.
    for (const auto& [sound, factor] : WrenfoldApp::RELATIVE_LOUDNESS) {
        EXPECT_DOUBLE_EQ(velm::Audio::getInstance().relativeLoudness.at(sound), factor) << sound;
    }
    EXPECT_EQ(WrenfoldApp::RELATIVE_LOUDNESS.size(), 20u);
    EXPECT_DOUBLE_EQ(velm::Audio::getInstance().relativeLoudness.at("WF-lightbeam2.mp3"), 6.0);

    const std::string log = this->log();
    // The version check is only sent, not awaited, so its log line comes before the one that ends
    // initialisation.
    const size_t sent = log.find("Sent version check request to server");
    const size_t done = log.find("INIT DONE");
    ASSERT_NE(sent, std::string::npos);
    ASSERT_NE(done, std::string::npos);
    EXPECT_LT(sent, done);
    // The window cannot centre anything it does not fill.
    EXPECT_EQ(stage->displayState(), platform::StageDisplayState::NORMAL);
}

TEST_F(WrenfoldAppFixture, StartUpWritesTheStoreOnce) {
    // StoreSaves counts writes of the settings file from here on, so the count covers start-up
    // alone.
    StoreSaves saves(folder / "WrenfoldSundercoveSettings.json");
    ASSERT_TRUE(saves.watching());
    start();
    // However many values start-up sets, the file is written once, and that one write already
    // holds the new version.
    EXPECT_EQ(saves.count(), 1);
    std::ifstream in(folder / "WrenfoldSundercoveSettings.json");
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(stored.value("lastVersionPlayed", ""), "1.0");
}

TEST_F(WrenfoldAppFixture, StoredVolumesAndVersionAreTakenUp) {
    writeStore(
        {{"debugMode", true}, {"musicVolume", 0}, {"sfxVolume", 1}, {"lastVersionPlayed", "0.9"}});
    start();
    // A stored volume of 0 is honoured, not treated as missing, and each volume is applied once,
    // after karma is set up.
    EXPECT_EQ(screens->callsStartingWith("music"), std::vector<std::string>{"music 0"});
    EXPECT_EQ(screens->callsStartingWith("sfx"), std::vector<std::string>{"sfx 1"});
    EXPECT_LT(indexOf(screens->calls, "init karma"), indexOf(screens->calls, "music 0"));
    // The stored 0.9 becomes the previous version before 1.0 replaces it in the store.
    EXPECT_EQ(*app->prevVersionPlayed, "0.9");
    EXPECT_EQ(Settings::getInstance().getString("lastVersionPlayed", ""), "1.0");
}

TEST_F(WrenfoldAppFixture, EveryPreloadNameResolves) {
    // The count pins the preload list. Every name in both lists must load, and a "### " line in
    // the log marks an asset that did not.
    ASSERT_EQ(WrenfoldApp::PRELOAD_ASSETS.size(), 51u);
    start();
    velm::AssetManager& assets = velm::AssetManager::getInstance();
    for (const auto* names : {&WrenfoldApp::PRELOAD_ASSETS, &WrenfoldApp::EARLY_PICTURES}) {
        for (const std::string& name : *names)
            EXPECT_TRUE(assets.isLoaded(name)) << name;
    }
    EXPECT_FALSE(logHas("### "));
}

TEST_F(WrenfoldAppFixture, AStatusNeverGoesDownAndEachSparkGainedEarnsAKarmaPoint) {
    start();
    screens->calls.clear();
    // Each step sets the screens' edit and testing flags, records one status, and gives the
    // expected vector (which the stored "levelStatus" must mirror) and the expected karma calls.
    // Level 5 at 2 grows the vector to six entries and earns 2. Level 5 at 3 earns the one extra
    // spark. Level 5 at 1 is lower and changes nothing, and level -1 is ignored. In edit or
    // testing mode the status is stored but earns no karma. Level 6 at 0 does not grow the vector,
    // while level 6 at 1 appends and earns 1.
    const struct {
        int level;
        int status;
        bool edit;
        bool testing;
        std::vector<int> statuses;
        std::vector<std::string> karma;
    } steps[] = {
        {5, 2, false, false, {0, 0, 0, 0, 0, 2}, {"karma 2"}},
        {5, 3, false, false, {0, 0, 0, 0, 0, 3}, {"karma 1"}},
        {5, 1, false, false, {0, 0, 0, 0, 0, 3}, {}},
        {-1, 3, false, false, {0, 0, 0, 0, 0, 3}, {}},
        {1, 1, true, false, {0, 1, 0, 0, 0, 3}, {}},
        {2, 2, false, true, {0, 1, 2, 0, 0, 3}, {}},
        {6, 0, false, false, {0, 1, 2, 0, 0, 3}, {}},
        {6, 1, false, false, {0, 1, 2, 0, 0, 3, 1}, {"karma 1"}},
    };
    for (const auto& step : steps) {
        screens->edit = step.edit;
        screens->testing = step.testing;
        screens->calls.clear();
        app->setLevelStatus(step.level, step.status);
        const std::string what = std::to_string(step.level) + " -> " + std::to_string(step.status);
        EXPECT_EQ(app->levelStatus, step.statuses) << what;
        EXPECT_EQ(Settings::getInstance().get("levelStatus", nullptr),
                  nlohmann::json(step.statuses))
            << what;
        EXPECT_EQ(screens->callsStartingWith("karma"), step.karma) << what;
    }
    // A read below zero or past the end of the vector gives 0.
    EXPECT_EQ(app->getLevelStatus(-1), 0);
    EXPECT_EQ(app->getLevelStatus(7), 0);
    EXPECT_EQ(app->getLevelStatus(5), 3);
}

TEST_F(WrenfoldAppFixture, CompletionTrophiesFireAtTheirThresholds) {
    start();
    // Fills entries 0 to 74 with `story` and entries 75 to 92 with `bonus`, then cuts the vector
    // to `length`.
    const auto statuses = [](int story, int bonus, size_t length) {
        std::vector<int> all(75, story);
        all.resize(93, bonus);
        all.resize(length);
        return all;
    };
    using Calls = std::vector<std::string>;
    // Every story level at 1 completes the game, even with no bonus entries at all. Silver needs
    // only the story levels at 2, since bonus levels at 0 still earn it. Gold also needs the bonus
    // levels at 3, since bonus at 2 withholds it. A vector of 74 entries, or story levels at 0,
    // earns nothing whatever the bonus levels hold. The trophies fire in the order complete,
    // silver, gold.
    const struct {
        std::vector<int> levelStatus;
        Calls trophies;
    } cases[] = {
        {statuses(1, 0, 93), {"trophy COMPLETE_GAME"}},
        {statuses(1, 0, 75), {"trophy COMPLETE_GAME"}},
        {statuses(2, 0, 93), {"trophy COMPLETE_GAME", "trophy ALL_LEVELS_SILVER"}},
        {statuses(3, 2, 93), {"trophy COMPLETE_GAME", "trophy ALL_LEVELS_SILVER"}},
        {statuses(3, 3, 93),
         {"trophy COMPLETE_GAME", "trophy ALL_LEVELS_SILVER", "trophy ALL_LEVELS_GOLD"}},
        {statuses(3, 3, 74), {}},
        {statuses(0, 3, 93), {}},
    };
    for (const auto& c : cases) {
        screens->calls.clear();
        app->levelStatus = c.levelStatus;
        app->checkCompletionStatus();
        EXPECT_EQ(screens->calls, c.trophies) << c.levelStatus.size() << " statuses";
    }

    // Each improvement checks again.
    app->levelStatus = statuses(1, 0, 75);
    // Leaves one story level unplayed, so the game becomes complete only through the call below,
    // which fires the karma call before the trophy.
    app->levelStatus[10] = 0;
    screens->calls.clear();
    app->setLevelStatus(10, 2);
    EXPECT_EQ(screens->calls, (Calls{"karma 2", "trophy COMPLETE_GAME"}));
}

TEST_F(WrenfoldAppFixture, StatusesAreReadBackSoundly) {
    // Each stored value is read back into levelStatus. Integers 1 to 3 pass, 2.0 becomes 2, and
    // null, text, 7, -1 and 1e30 become 0. A value that is not an array gives an empty vector. A
    // read that replaces or drops anything writes to the log, and a read with nothing replaced
    // writes nothing.
    const struct {
        nlohmann::json stored;
        std::vector<int> statuses;
        bool logged;
    } cases[] = {
        {nlohmann::json::array({1, 2, 3}), {1, 2, 3}, false},
        {nlohmann::json::array({1, nullptr, "x", 2.0, 7, -1, 3, 1e30}),
         {1, 0, 0, 2, 0, 0, 3, 0},
         true},
        {"junk", {}, true},
        {nlohmann::json::object(), {}, true},
    };
    start();
    for (const auto& c : cases) {
        // Whether the log grew tells whether this read wrote a warning.
        const size_t before = log().size();
        Settings::getInstance().set("levelStatus", c.stored);
        app->readLevelStatusFromSettings();
        EXPECT_EQ(app->levelStatus, c.statuses) << c.stored;
        EXPECT_EQ(log().size() > before, c.logged) << c.stored;
    }
    // A reset stores an empty array rather than removing the key, and the session count is stored
    // as 0.
    app->resetLevelProgress();
    EXPECT_TRUE(app->levelStatus.empty());
    EXPECT_EQ(Settings::getInstance().get("levelStatus", nullptr), nlohmann::json::array());
    app->resetSessionCount();
    EXPECT_EQ(Settings::getInstance().getInt("sessionNumber", -1), 0);
}

TEST_F(WrenfoldAppFixture, ProgressExportsAndImportsAsOneJsonObject) {
    start();
    // Setting level 2 pads levels 0 and 1 with zeros, so the exported array is [0, 0, 3].
    app->setLevelStatus(2, 3);
    // Export and import each print their JSON to stdout behind a fixed prefix, and the capture
    // checks that line exactly.
    testing::internal::CaptureStdout();
    const std::string exported = app->exportProgressData();
    const std::string traced = testing::internal::GetCapturedStdout();
    EXPECT_EQ(traced, "EXPORT PROGRESS: " + exported + "\n");
    EXPECT_EQ(nlohmann::json::parse(exported)["levelStatus"], nlohmann::json::array({0, 0, 3}));

    // The import applies every listed value. The screens see the options menu refreshed, then the
    // music and effect volumes, then karma set up again; the stage goes full screen and music is
    // switched off. Exporting again gives back exactly these keys and values.
    const nlohmann::json imported = {
        {"levelStatus", {1, 2}}, {"fullscreen", true}, {"musicVolume", 1},    {"sfxVolume", 0},
        {"music", false},        {"sfx", true},        {"karma", {{"kp", 4}}}};
    screens->calls.clear();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(app->importProgressData(imported.dump()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "IMPORT PROGRESS: " + imported.dump() + "\n");
    EXPECT_EQ(app->levelStatus, (std::vector<int>{1, 2}));
    EXPECT_EQ(screens->calls,
              (std::vector<std::string>{"menu options", "music 1", "sfx 0", "init karma"}));
    EXPECT_EQ(stage->displayState(), platform::StageDisplayState::FULL_SCREEN);
    EXPECT_FALSE(velm::Audio::getInstance().musicOn());
    EXPECT_EQ(nlohmann::json::parse(app->exportProgressData()), imported);
}

TEST_F(WrenfoldAppFixture, AProgressTextThatIsNoObjectChangesNothing) {
    start();
    app->setLevelStatus(0, 1);
    const std::string before = Settings::getInstance().exportJson();
    // Text that is not JSON, a JSON value that is not an object, an empty string and cut-off JSON
    // all return false. Each leaves the store, the statuses and the screens untouched, and the
    // rejection is logged.
    for (const char* text : {"not json", "[1, 2]", "\"text\"", "", "{\"levelStatus\": [3"}) {
        screens->calls.clear();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(app->importProgressData(text)) << text;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Settings::getInstance().exportJson(), before) << text;
        EXPECT_EQ(app->levelStatus, std::vector<int>{1}) << text;
        EXPECT_TRUE(screens->calls.empty()) << text;
    }
    EXPECT_TRUE(logHas("Progress data not imported: "));
}

// The canvas lands centred on a screen of that size exactly once: the stage letterboxes it and
// the application itself stays at the canvas corner.
void expectCanvasAt(const std::shared_ptr<platform::Stage>& stage,
                    const std::shared_ptr<WrenfoldApp>& app, ScreenSize screen, double x, double y,
                    const std::string& what) {
    // Resizing reruns the stage's letterbox for that window, and the app's own origin is then
    // mapped into window coordinates.
    stage->resize(screen.width, screen.height);
    const platform::Point corner = stage->canvasToWindow().apply(app->x(), app->y());
    EXPECT_NEAR(corner.x, x, 1e-9) << what;
    EXPECT_NEAR(corner.y, y, 1e-9) << what;
}

TEST_F(WrenfoldAppFixture, FirstRunFollowsTheScreenAndCentresInFullScreen) {
    // On a first run the two 768-high screens go full screen and the larger two stay in a window.
    // The offsets match a 16:10 canvas scaled to fit. On 1366x768 the canvas is 1228.8 wide,
    // leaving 137.2 across, or 68.6 on each side. On 1024x768 it is 640 high, leaving 64 above and
    // below.
    const struct {
        ScreenSize screen;
        bool full;
        double x;
        double y;
        const char* line;
    } cases[] = {
        {{1366, 768}, true, 68.6, 0, "Center on screen: x = 68.6"},
        {{1024, 768}, true, 0, 64, "Center on screen: y = 64"},
        {{1920, 1200}, false, 0, 0, nullptr},
        {{1280, 1024}, false, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // The screen size is read during start(), so it is set on the fresh app beforehand.
        app->screenSize = [&c] { return c.screen; };
        start();
        const std::string what =
            std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        EXPECT_EQ(stage->displayState() == platform::StageDisplayState::FULL_SCREEN, c.full)
            << what;
        expectCanvasAt(stage, app, c.screen, c.x, c.y, what);
        if (c.line) {
            EXPECT_TRUE(logHas(c.line)) << what << "\n" << log();
        }
    }
}

TEST_F(WrenfoldAppFixture, FullScreenOnRequestAndBackToTheCorner) {
    const struct {
        ScreenSize screen;
        double x;
        double y;
        const char* line;
    } cases[] = {
        {{1920, 1200}, 0, 0, "Center on screen: NOP"},
        {{1280, 1024}, 0, 112, "Center on screen: y = 112"},
        {{1366, 768}, 68.6, 0, "Center on screen: x = 68.6"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        writeStore({{"debugMode", true}, {"fullscreen", false}});
        app->screenSize = [&c] { return c.screen; };
        start();
        EXPECT_EQ(stage->displayState(), platform::StageDisplayState::NORMAL);
        app->setFullscreen(true);
        EXPECT_EQ(stage->displayState(), platform::StageDisplayState::FULL_SCREEN);
        EXPECT_TRUE(logHas(c.line)) << c.line;
        // The setting is the menu's to store.
        EXPECT_FALSE(Settings::getInstance().getBool("fullscreen", true));
        expectCanvasAt(stage, app, c.screen, c.x, c.y, c.line);
        app->setFullscreen(false);
        // Leaving full screen puts the app back at the canvas corner.
        EXPECT_EQ(app->x(), 0);
        EXPECT_EQ(app->y(), 0);
    }
}

// A display that refuses full screen at the start: the setting stays as it was, for a window
// manager that comes later, and only the player who stored it on is told, once a run; the game's
// own pick for a small screen goes unmentioned.
TEST_F(WrenfoldAppFixture, RefusedFullScreenIsToldToThePlayerWhoAskedForIt) {
    const struct {
        std::optional<bool> stored;
        ScreenSize screen;
        bool told;
    } cases[] = {
        {std::nullopt, {1024, 768}, false},
        {false, {1024, 768}, false},
        {true, {1920, 1200}, true},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        nlohmann::json store = {{"debugMode", true}};
        if (c.stored) store["fullscreen"] = *c.stored;
        writeStore(store);
        // The stage answers every display request by showing a normal window, which is how a
        // refused request looks to the app.
        stage->onDisplayStateRequest = [this](platform::StageDisplayState) {
            stage->displayStateShown(platform::StageDisplayState::NORMAL);
        };
        app->screenSize = [&c] { return c.screen; };
        start();
        const std::string what = store.dump();
        EXPECT_EQ(stage->displayState(), platform::StageDisplayState::NORMAL) << what;
        EXPECT_EQ(Settings::getInstance().get("fullscreen", nullptr),
                  c.stored ? nlohmann::json(*c.stored) : nlohmann::json(nullptr))
            << what;
        // With nothing stored, the small screen asks for full screen.
        EXPECT_EQ(stage->askedDisplayState() == platform::StageDisplayState::FULL_SCREEN,
                  c.stored.value_or(true))
            << what;
        EXPECT_EQ(takePostedNotices(),
                  c.told ? std::vector<std::string>{WrenfoldApp::FULLSCREEN_REFUSED}
                         : std::vector<std::string>{})
            << what;
    }
    // Asked again in the same run, by progress brought in: the setting stays, without a word.
    testing::internal::CaptureStdout();
    // This runs on the last case's app, where the refusal has already been told.
    EXPECT_TRUE(app->importProgressData(R"({"fullscreen": true})"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Settings::getInstance().getBool("fullscreen", false));
    EXPECT_TRUE(takePostedNotices().empty());
}

TEST_F(WrenfoldAppFixture, ADisplayChangeByThePlatformIsRemembered) {
    writeStore({{"debugMode", true}, {"fullscreen", false}});
    app->screenSize = [] { return ScreenSize{1366, 768}; };
    start();
    screens->calls.clear();
    // The platform changes the display state by itself. The resize that follows is where the app
    // notices the change, stores it and refreshes the options menu.
    stage->setDisplayState(platform::StageDisplayState::FULL_SCREEN);
    stage->resize(1366, 768);
    EXPECT_TRUE(Settings::getInstance().getBool("fullscreen", false));
    EXPECT_EQ(screens->calls, std::vector<std::string>{"menu options"});
    EXPECT_TRUE(logHas("RESIZE event, detected fullscreen"));
    EXPECT_TRUE(logHas("FULLSCREEN EVENT FULL_SCREEN"));
    expectCanvasAt(stage, app, {1366, 768}, 68.6, 0, "1366x768");

    // A resize that changes nothing is only logged.
    stage->resize(1366, 768);
    EXPECT_EQ(screens->calls.size(), 1u);

    stage->setDisplayState(platform::StageDisplayState::NORMAL);
    stage->resize(1280, 800);
    EXPECT_FALSE(Settings::getInstance().getBool("fullscreen", true));
    EXPECT_TRUE(logHas("FULLSCREEN EVENT NORMAL"));
    EXPECT_EQ(app->x(), 0);
}

TEST(Fonts, AreFoundInThePackagedSetFromAnyWorkingFolder) {
    AssetManifest::initialize();
    const fs::path started = fs::current_path();
    // From the temporary folder, a path relative to the old working folder points elsewhere, so
    // only an absolute packaged path passes.
    fs::current_path(fs::temp_directory_path());
    for (const char* file : {"Komika_Text.ttf", "Komika_Text_Bold.ttf", "handsean.ttf"}) {
        EXPECT_TRUE(isPackagedFont(velm::Velm::getFont(file), file)) << file;
    }
    // A face the set does not ship gives nothing, and text falls back to the system face.
    testing::internal::CaptureStderr();
    // Whatever the failed lookup writes to stderr is captured and dropped.
    EXPECT_EQ(velm::Velm::getFont("Komika_Text.otf"), "");
    testing::internal::GetCapturedStderr();
    fs::current_path(started);
}

TEST(PrepText, TypographicQuotesAndEllipses) {
    // An apostrophe becomes a right single quote and each run of three dots becomes an ellipsis,
    // read left to right. Four dots leave one dot after the ellipsis, six give two ellipses, two
    // dots stay as they are, and empty text stays empty.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Don't", "Don\u2019t"},
        {"Wait...", "Wait\u2026"},
        {"Wait....", "Wait\u2026."},
        {"......", "\u2026\u2026"},
        {"'..'...", "\u2019..\u2019\u2026"},
        {"Plain text. Two.. dots", "Plain text. Two.. dots"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrenfoldApp::prepText(c.in), c.out) << c.in;
    }
}

}  // namespace
