/*
 * Exercises the title menu through the MenuScreensFixture harness, which taps keys, clicks, runs
 * frames, reads rendered pixels and restarts the app. The TitleMenu fixture points the maker's
 * pages at a test web host and records every page the game asks to open in `opened`. It resets to
 * the main menu with "play" selected, and its helpers find entries by command and run them by keys
 * or by mouse. The tests cover selection and highlight, each entry's effect and usage log,
 * dialogs, stored settings, full screen, the update notice, failed page opens, hint order and
 * title art. FourthStart seeds a stored session count before setup and runs once with a host that
 * has pages and once with a placeholder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MenuScreensFixture.h"
#include "app/WebHost.h"
#include "framework/Audio.h"
#include "framework/Text.h"
#include "platform/Assets.h"
#include "platform/KeyCodes.h"
#include "platform/PackagedPage.h"
#include "platform/ShownText.h"
#include "platform/Stage.h"
#include "platform/System.h"
#include "screens/MakerPages.h"
#include "screens/MenuOption.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "screens/ModeMenu.h"
#include "screens/ModeSelectLevel.h"
#include "support/Pixels.h"
#include "support/PostedNotices.h"
#include "support/TempFolder.h"
#include "widgets/Button.h"
#include "widgets/ButtonText.h"
#include "widgets/DialogManager.h"
#include "widgets/TooltipManager.h"

using namespace platform::keys;
namespace fs = std::filesystem;

namespace {

// A web host with pages, in place of the build's placeholder, which has none.
const std::string HOST = "https://games.wrenfold.test";

// The title menu as the player finds it after the logo: main menu, first entry selected, pages
// of a web host caught instead of opened.
class TitleMenu : public MenuScreensFixture {
  protected:
    // The base setup runs first so that the web host and page handler set here override whatever
    // it leaves. The handler returns true, which the game takes as the page having opened;
    // APageThatCannotOpenIsSaidInADialog swaps in one returning false.
    void SetUp() override {
        MenuScreensFixture::SetUp();
        MakerPages::webHost = HOST;
        platform::setWebPageHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        showMenu();
    }
    // Web host, page handler, language and dialog live in singletons or globals that outlive a
    // test, so each is put back before the base teardown. The dialog is dismissed first so none
    // carries into the next test.
    void TearDown() override {
        DialogManager::getInstance()->dismissDialog();
        platform::setWebPageHandler(nullptr);
        MakerPages::webHost = WF_WEB_HOST;
        velm::Text::getInstance().setLanguage("English");
        MenuScreensFixture::TearDown();
    }

    static ModeMenu& menu() { return *ModeMenu::getInstance(); }
    static ModeKarma& karma() { return *ModeKarma::getInstance(); }
    // Called from SetUp and again between cases, so it must bring the menu back from any mode or
    // submenu. The 20 frames give later checks a menu whose selection has settled.
    void showMenu() {
        // The editor's flag outlives a visit to the editor, and holds back trophies.
        ModeGame::getInstance()->editMode = false;
        // The mode is set only when it differs, so a call from the menu itself does not restart
        // the mode.
        if (app->mode() != "menu") app->setMode("menu");
        menu().showSettingsMenu(false);
        select("play");
        run(20);
    }
    // The entry of the menu shown that runs the command.
    static MenuOption& entry(const std::string& command) {
        for (const auto& opt : menu().getOpts()) {
            if (opt->command == command) return *opt;
        }
        throw std::runtime_error("no entry " + command);
    }
    // Sets the selection directly, with no key events and no frames run.
    static void select(const std::string& command) { menu().setSelectedItem(entry(command)); }
    // Gives "(none)" for an index outside the list, such as the 42 that
    // RebuiltMenusKeepAValidSelection stores, so a comparison fails plainly.
    std::string selected() const {
        const auto& opts = menu().getOpts();
        const int i = menu().selectedMenuOpt;
        return i >= 0 && i < static_cast<int>(opts.size()) ? opts[static_cast<size_t>(i)]->command
                                                           : "(none)";
    }
    std::vector<std::string> commands() const {
        std::vector<std::string> list;
        for (const auto& opt : menu().getOpts())
            list.push_back(opt->command);
        return list;
    }
    // Runs the entry with the keys: down to it from where the selection is, then Enter.
    void runByKeys(const std::string& command) {
        for (int i = 0; i < 10 && selected() != command; ++i)
            tap(KEY_DOWN);
        ASSERT_EQ(selected(), command);
        tap(KEY_ENTER);
    }
    // The pointer is moved before the click, as a real mouse would move, at 40 right and 20 down
    // from the entry's position.
    void runByMouse(const std::string& command) {
        const MenuOption& opt = entry(command);
        harness.mouseMove(opt.x() + 40, opt.y() + 20);
        harness.click(opt.x() + 40, opt.y() + 20);
    }
    std::string label(const std::string& command) { return entry(command).text(); }

    // URLs handed to the page handler, in order; tests clear it before each press they check.
    std::vector<std::string> opened;
};

// Without bonus karma the main menu has seven entries and no "spice".
TEST_F(TitleMenu, KeysMoveTheGlowAndTheOrbRoundTheMenu) {
    ASSERT_EQ(commands(), (std::vector<std::string>{"play", "achieve", "settings", "edit", "help",
                                                    "credits", "exit"}));
    // Up from "play" wraps to "exit" and down from "exit" wraps back. Numpad 2 and 8 act as down
    // and up.
    const struct {
        int key;
        const char* selected;
    } steps[] = {{KEY_UP, "exit"},           {KEY_DOWN, "play"},        {KEY_DOWN, "achieve"},
                 {KEY_NUMPAD_2, "settings"}, {KEY_NUMPAD_8, "achieve"}, {KEY_UP, "play"}};
    // The previous selection is tracked so each step also checks that it slid back to XOFFSET and
    // lost its glow.
    std::string before = selected();
    for (const auto& step : steps) {
        tap(step.key);
        run(20);
        EXPECT_EQ(selected(), step.selected) << step.key;
        const MenuOption& now = entry(step.selected);
        EXPECT_EQ(now.x(), ModeMenu::SELECTED_X) << step.selected;
        EXPECT_EQ(now.glowAlpha(), 1) << step.selected;
        EXPECT_EQ(entry(before).x(), ModeMenu::XOFFSET) << before;
        EXPECT_EQ(entry(before).glowAlpha(), 0) << before;
        // The orb stands 11 pixels above the first entry and 16 above any other.
        const double lift = now.command == "play" ? 11 : 16;
        EXPECT_EQ(menu().selOrb->y(), now.y() - lift) << step.selected;
        before = step.selected;
    }
    // The orb is drawn beside the entry it points at.
    tap(KEY_DOWN);
    run(20);
    // Reads the pixel at x 340, 45 below where the orb would stand, and calls it warm when red and
    // green are high and blue is lower.
    const auto warm = [this](double y) {
        const uint32_t p = harness.pixel(340, static_cast<int>(y) + 45);
        return red(p) > 200 && green(p) > 170 && blue(p) < 190;
    };
    EXPECT_TRUE(warm(entry("achieve").y() - 16));
    EXPECT_FALSE(warm(entry("play").y() - 11));
}

// Gaining SPICE_KARMA adds "spice" as the fourth entry, eight in all. "play" appears twice: with
// firstTimePlaying set it goes to the chapter intro and clears the flag, and otherwise it goes to
// level select. "exit" is kept out of the table because it ends the run; it is checked once at the
// end.
TEST_F(TitleMenu, EveryEntryRunsByKeysAndByMouse) {
    karma().gainKarmaPoints(ModeMenu::SPICE_KARMA);
    ASSERT_EQ(commands().size(), 8u);
    EXPECT_EQ(commands()[3], "spice");
    const struct {
        const char* command;
        std::function<void()> before;
        std::function<bool()> happened;
    } cases[] = {
        {"play", [] { settings().set("firstTimePlaying", true); },
         [this] {
             return app->mode() == "chapterintro" && !settings().getBool("firstTimePlaying", true);
         }},
        {"play", [] {}, [this] { return app->mode() == "select"; }},
        {"spice", [] {},
         [this] {
             return app->mode() == "select" && ModeSelectLevel::getInstance()->showChapter == 3;
         }},
        {"achieve", [] {}, [this] { return app->mode() == "karma"; }},
        {"settings", [] {}, [] { return menu().inSettings; }},
        {"edit", [] {},
         [this] { return app->mode() == "game" && ModeGame::getInstance()->editMode; }},
        {"credits", [] {}, [this] { return app->mode() == "credits"; }},
        {"help", [this] { opened.clear(); },
         [this] {
             return opened == std::vector<std::string>{MakerPages::page(MakerPages::HINTS)} &&
                    karma().hasTrophy("ASK_HINT");
         }},
    };
    // Each case runs by keys and then by mouse, each from a fresh main menu, with its `before`
    // step applied after showMenu.
    for (bool byMouse : {false, true}) {
        for (const auto& c : cases) {
            showMenu();
            c.before();
            // Each run must add exactly one "Menuopt <command>" usage line, counted against the
            // total before the press.
            const int logged = usageLines(std::string("Menuopt ") + c.command);
            if (byMouse)
                runByMouse(c.command);
            else
                runByKeys(c.command);
            // Two frames let the mode change or page request take effect before `happened` is
            // checked.
            run(2);
            EXPECT_TRUE(c.happened()) << c.command << (byMouse ? " by mouse" : " by keys");
            EXPECT_EQ(usageLines(std::string("Menuopt ") + c.command), logged + 1) << c.command;
        }
    }
    showMenu();
    runByKeys("exit");
    EXPECT_TRUE(platform::exitRequested());
}

// Progress, karma and a changed story switch are set first so the reset has something to undo.
TEST_F(TitleMenu, ADialogHoldsTheMenuBackUntilAnswered) {
    app->setLevelStatus(3, 3);
    karma().gainKarmaPoints(12);
    settings().set("showStory", false);
    menu().showSettingsMenu(true);
    select("reset");
    tap(KEY_ENTER);
    ASSERT_TRUE(DialogManager::getInstance()->dialogActive);
    // While the confirmation dialog is up, menu keys must not move the selection off "reset".
    for (int key : {KEY_UP, KEY_DOWN, KEY_NUMPAD_8})
        tap(key);
    EXPECT_EQ(selected(), "reset");
    // Escape closes the dialog without resetting: level 3 keeps its status and the settings stay
    // shown.
    tap(KEY_ESCAPE);
    EXPECT_FALSE(DialogManager::getInstance()->dialogActive);
    EXPECT_TRUE(menu().inSettings);
    EXPECT_EQ(app->getLevelStatus(3), 3);

    // Enter and Space each confirm. After the reset the story switch reads ON again and the
    // settings list still has seven entries.
    for (int answer : {KEY_ENTER, KEY_SPACE}) {
        tap(KEY_ENTER);
        ASSERT_TRUE(DialogManager::getInstance()->dialogActive);
        tap(answer);
        EXPECT_FALSE(DialogManager::getInstance()->dialogActive);
        EXPECT_EQ(app->getLevelStatus(3), 0);
        EXPECT_EQ(karma().karma["kp"], 0);
        EXPECT_TRUE(menu().inSettings);
        EXPECT_EQ(selected(), "reset");
        EXPECT_EQ(label("story"), "Story: ON");
        EXPECT_EQ(menu().menuOpts.size(), 7u);
        // Progress is given back so the second round also has something to reset.
        app->setLevelStatus(3, 1);
    }
}

TEST_F(TitleMenu, SettingsCycleAndAreReadBackAfterARestart) {
    // Music starts at 2 and sound effects at 3, and two downs from "play" reach "settings". One
    // press takes music from 2 to HIGH, and the run ends at HIGH, stored as 3 after the restart.
    // Sound effects go from 3 to OFF and then LOW, stored as 1. So the levels wrap from HIGH to
    // OFF.
    menu().setMusicVolume(2);
    menu().setSfxVolume(3);
    tap(KEY_DOWN);
    tap(KEY_DOWN);
    tap(KEY_ENTER);
    ASSERT_TRUE(menu().inSettings);
    ASSERT_EQ(selected(), "music");
    velm::Audio& audio = velm::Audio::getInstance();
    for (const char* shown : {"HIGH", "OFF", "LOW", "MEDIUM", "HIGH"}) {
        tap(KEY_ENTER);
        EXPECT_EQ(label("music"), std::string("Music: ") + shown);
        EXPECT_EQ(audio.musicOn(), std::string(shown) != "OFF") << shown;
    }
    tap(KEY_DOWN);
    for (const char* shown : {"OFF", "LOW"}) {
        tap(KEY_ENTER);
        EXPECT_EQ(label("sfx"), std::string("Sound effects: ") + shown);
        EXPECT_EQ(audio.sfxOn(), std::string(shown) != "OFF") << shown;
    }
    // Switches a fresh store has no value for yet.
    const struct {
        const char* command;
        const char* key;
        const char* before;
        const char* after;
    } switches[] = {{"story", "showStory", "Story: ON", "Story: OFF"},
                    {"fastWalk", "fastWalk", "Fast walk: OFF", "Fast walk: ON"}};
    for (const auto& s : switches) {
        EXPECT_EQ(label(s.command), s.before);
        runByMouse(s.command);
        EXPECT_EQ(label(s.command), s.after);
    }
    // One press on the language entry switches to Dutch, and every entry's label is rebuilt in it,
    // as "Muziek" shows.
    runByMouse("lang");
    EXPECT_EQ(label("lang"), "Taal: Nederlands");
    EXPECT_EQ(label("music"), "Muziek: HIGH");

    // The restart reads everything back from the stored settings, and the reopened settings menu
    // labels them in the stored language.
    restart();
    EXPECT_EQ(settings().getInt("musicVolume", -1), 3);
    EXPECT_EQ(settings().getInt("sfxVolume", -1), 1);
    EXPECT_FALSE(settings().getBool("showStory", true));
    EXPECT_TRUE(settings().getBool("fastWalk", false));
    EXPECT_EQ(velm::Text::getInstance().language, "Nederlands");
    EXPECT_NEAR(audio.sfxVolume(), 2.5 / 15.625, 1e-9);
    app->setMode("menu");
    menu().showSettingsMenu(true);
    EXPECT_EQ(label("sfx"), "Geluidseffecten: LOW");
    EXPECT_EQ(label("story"), "Story: UIT");

    // A stored language the game does not have is logged and English used.
    settings().set("language", "Klingon");
    app->setLanguageFromSettings();
    EXPECT_EQ(velm::Text::getInstance().language, "English");
    EXPECT_TRUE(logHas("Stored language \"Klingon\" is not one of the game's; using English"));
}

// Samples a 70 by 20 pixel box for near-white pixels after 20 frames.
TEST_F(TitleMenu, EscapeLeavesTheSettingsWithSettingsSelected) {
    // Right of "Achievements", where only the settings' longer second line reaches.
    const auto whiteTextRightOfAchievements = [this] {
        run(20);
        for (int y = 376; y < 396; ++y) {
            for (int x = 590; x < 660; ++x) {
                const uint32_t p = harness.pixel(x, y);
                if (red(p) > 230 && green(p) > 230 && blue(p) > 230) return true;
            }
        }
        return false;
    };
    // In the main menu nothing reaches that box, and Escape there keeps the main menu with "play"
    // selected.
    EXPECT_FALSE(whiteTextRightOfAchievements());
    tap(KEY_ESCAPE);
    EXPECT_FALSE(menu().inSettings);
    EXPECT_EQ(selected(), "play");
    select("settings");
    tap(KEY_SPACE);
    ASSERT_TRUE(menu().inSettings);
    EXPECT_TRUE(whiteTextRightOfAchievements());
    // The third settings entry has the index "Settings" has in the main menu.
    select("fullscreen");
    run(20);
    const MenuOption& fullscreen = entry("fullscreen");
    tap(KEY_ESCAPE);
    run(20);
    EXPECT_FALSE(menu().inSettings);
    EXPECT_EQ(selected(), "settings");
    EXPECT_EQ(entry("settings").x(), ModeMenu::SELECTED_X);
    EXPECT_EQ(entry("settings").glowAlpha(), 1);
    EXPECT_EQ(fullscreen.x(), ModeMenu::XOFFSET);
    EXPECT_EQ(fullscreen.glowAlpha(), 0);
}

// Full screen that the display does not give leaves the setting off; the player who asked is
// told so once a run, over the dimmed menu.
TEST_F(TitleMenu, FullScreenIsStoredOnlyOnceTheWindowHasSwitched) {
    // The stage's handler is swapped for one that records each request and shows either the wanted
    // state or NORMAL, depending on windowAgrees. The original is kept to put back at the end.
    platform::Stage& stage = harness.stage();
    const auto runtime = stage.onDisplayStateRequest;
    bool windowAgrees = false;
    std::vector<platform::StageDisplayState> asked;
    stage.onDisplayStateRequest = [&](platform::StageDisplayState wanted) {
        asked.push_back(wanted);
        stage.displayStateShown(windowAgrees ? wanted : platform::StageDisplayState::NORMAL);
        // A resize follows the state change so the game sees the window settle, as it would after
        // a real switch.
        stage.resize(stage.stageWidth(), stage.stageHeight());
    };
    // The corners of the screen, far from the dialog's box.
    const auto brightness = [this] {
        harness.render();
        int sum = 0;
        for (const auto& [x, y] : {std::pair{60, 60}, {1220, 60}, {60, 760}, {1220, 760}}) {
            const uint32_t p = harness.pixel(x, y);
            sum += red(p) + green(p) + blue(p);
        }
        return sum;
    };
    menu().showSettingsMenu(true);
    const int undimmed = brightness();
    ASSERT_GT(undimmed, 100);
    // The refused request stores false, not nothing, keeps the label OFF and logs the refusal. The
    // notice dialog appears after one frame and dims the menu.
    runByMouse("fullscreen");
    EXPECT_EQ(settings().get("fullscreen", nullptr), false);
    EXPECT_EQ(label("fullscreen"), "Fullscreen: OFF");
    EXPECT_TRUE(logHas("Full screen could not be switched"));
    DialogManager& dialog = *DialogManager::getInstance();
    run(1);
    ASSERT_TRUE(dialog.dialogActive);
    EXPECT_EQ(dialog.tf->text(), WrenfoldApp::FULLSCREEN_REFUSED);
    EXPECT_LT(brightness(), undimmed / 2);
    tap(KEY_ENTER);
    EXPECT_FALSE(dialog.dialogActive);
    EXPECT_TRUE(menu().inSettings);
    // A second refusal in the same run shows no dialog.
    runByMouse("fullscreen");
    run(1);
    EXPECT_FALSE(dialog.dialogActive);
    EXPECT_EQ(label("fullscreen"), "Fullscreen: OFF");

    // Once the window agrees, each press stores the state actually shown, on and then off.
    windowAgrees = true;
    runByMouse("fullscreen");
    EXPECT_TRUE(settings().getBool("fullscreen", false));
    EXPECT_EQ(label("fullscreen"), "Fullscreen: ON");
    runByMouse("fullscreen");
    EXPECT_FALSE(settings().getBool("fullscreen", true));
    EXPECT_EQ(label("fullscreen"), "Fullscreen: OFF");

    // Stored on, and refused at the next start: the new run tells the player over the title menu
    // and keeps the setting for a window manager that comes later; the entry tells what the
    // window is, and one press asks for the opposite, full screen, which is refused and stored.
    settings().set("fullscreen", true);
    windowAgrees = false;
    // The refused start keeps the stored true and posts the refusal notice once. The label shows
    // the window's real state, OFF.
    restart();
    EXPECT_TRUE(settings().getBool("fullscreen", false));
    EXPECT_EQ(takePostedNotices(), std::vector<std::string>{WrenfoldApp::FULLSCREEN_REFUSED});
    showMenu();
    menu().showSettingsMenu(true);
    EXPECT_EQ(label("fullscreen"), "Fullscreen: OFF");
    asked.clear();
    // One press therefore asks for full screen. It is refused, false is stored, and no second
    // notice is posted.
    runByMouse("fullscreen");
    EXPECT_EQ(asked, std::vector{platform::StageDisplayState::FULL_SCREEN});
    EXPECT_EQ(settings().get("fullscreen", nullptr), false);
    EXPECT_EQ(label("fullscreen"), "Fullscreen: OFF");
    EXPECT_TRUE(takePostedNotices().empty()) << "told once a run";
    // With the original handler back, a restart that finds false stored starts in a normal window
    // and tells nothing.
    stage.onDisplayStateRequest = runtime;
    restart();
    EXPECT_EQ(stage.displayState(), platform::StageDisplayState::NORMAL);
    EXPECT_TRUE(takePostedNotices().empty());
}

// On a screen smaller than the canvas the game starts in full screen with nothing stored, and the
// entry says so: one press leaves full screen, and so does the platform's own way out.
TEST_F(TitleMenu, TheFullScreenEntryTellsWhatAStartWithNothingStoredChose) {
    platform::Stage& stage = harness.stage();
    // Two of the three screens, 1366 by 768 and 1024 by 768, start in full screen with nothing
    // stored, and 1280 by 800 does not. Each screen is left both by the menu entry and by a state
    // change on the stage.
    const struct {
        ScreenSize size;
        bool full;
    } screens[] = {{{1366, 768}, true}, {{1024, 768}, true}, {{1280, 800}, false}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.size.width) + "x" + std::to_string(s.size.height));
        for (const bool byMenu : {true, false}) {
            SCOPED_TRACE(byMenu ? "by the menu" : "by the platform");
            // Stored settings are cleared so the start chooses on its own. screenOnRestart gives
            // the screen size the next restart reports.
            settings().clearAll();
            settings().set("debugMode", true);
            screenOnRestart = s.size;
            restart();
            showMenu();
            menu().showSettingsMenu(true);
            ASSERT_EQ(stage.displayState() != platform::StageDisplayState::NORMAL, s.full);
            EXPECT_EQ(settings().get("fullscreen", nullptr), nullptr);
            EXPECT_EQ(label("fullscreen"), s.full ? "Fullscreen: ON" : "Fullscreen: OFF");
            if (byMenu) {
                runByMouse("fullscreen");
            } else {
                stage.setDisplayState(s.full ? platform::StageDisplayState::NORMAL
                                             : platform::StageDisplayState::FULL_SCREEN);
                stage.resize(stage.stageWidth(), stage.stageHeight());
            }
            // Either way of switching stores the new state, the opposite of what the start chose,
            // and relabels the entry.
            EXPECT_EQ(stage.displayState() != platform::StageDisplayState::NORMAL, !s.full);
            EXPECT_EQ(settings().get("fullscreen", nullptr), !s.full);
            EXPECT_EQ(label("fullscreen"), s.full ? "Fullscreen: OFF" : "Fullscreen: ON");
        }
    }
    // Cleared so later restarts report the fixture's usual screen.
    screenOnRestart.reset();
}

// With the bonus entry the menu has eight entries. resetProgress removes "spice" and rebuilds the
// list with seven.
TEST_F(TitleMenu, RebuiltMenusKeepAValidSelection) {
    karma().gainKarmaPoints(ModeMenu::SPICE_KARMA);
    ASSERT_EQ(commands().size(), 8u);
    for (const char* command : {"exit", "spice"}) {
        select(command);
        run(20);
        karma().resetProgress();
        ASSERT_EQ(commands().size(), 7u);
        // "exit" stays selected. "spice" was fourth, so the selection passes to "edit", which then
        // stands fourth. The orb lift is 16 in both cases since neither entry is first.
        const std::string kept = command == std::string("exit") ? "exit" : "edit";
        EXPECT_EQ(selected(), kept) << command;
        EXPECT_EQ(entry(kept).x(), ModeMenu::SELECTED_X) << command;
        EXPECT_EQ(menu().selOrb->y(), entry(kept).y() - 16) << command;
        // The karma is given back so the next round starts from eight entries.
        karma().gainKarmaPoints(ModeMenu::SPICE_KARMA);
    }
    // A selection outside the list runs nothing.
    menu().selectedMenuOpt = 42;
    const int logged = usageLines("Menuopt");
    tap(KEY_ENTER);
    EXPECT_EQ(usageLines("Menuopt"), logged);
    EXPECT_EQ(app->mode(), "menu");
}

TEST_F(TitleMenu, TheUpdateNoticeOpensOnlyPagesOfTheGamesHost) {
    // An empty update text makes no notice button.
    app->updateCheckText = "";
    menu().updateCheckTooltipChanged();
    EXPECT_FALSE(menu().buttUpdate);
    // Only URLs on HOST open. A host that merely begins with HOST's text, or any other host, opens
    // nothing, though the notice is still built.
    const struct {
        std::string url;
        bool opens;
    } cases[] = {{HOST + "/get/wrenfold", true},
                 {HOST, true},
                 {HOST + ".elsewhere.example/get", false},
                 {"https://elsewhere.example/get", false}};
    for (const auto& c : cases) {
        app->updateCheckText = "Version 1.1 is out";
        app->updateCheckUrl = c.url;
        // Each change rebuilds the notice, placed at UPDATE_NOTICE_X as a child of the menu.
        menu().updateCheckTooltipChanged();
        ASSERT_TRUE(menu().buttUpdate);
        EXPECT_EQ(menu().buttUpdate->parent(), &menu());
        EXPECT_EQ(menu().buttUpdate->x(), ModeMenu::UPDATE_NOTICE_X);
        EXPECT_EQ(menu().buttUpdate->tf->text(), "Version 1.1 is out");
        opened.clear();
        menu().buttUpdate->onpress();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    // One notice at a time.
    int notices = 0;
    for (int i = 0; i < menu().numChildren(); ++i)
        notices += dynamic_cast<ButtonText*>(menu().getChildAt(i).get()) != nullptr;
    EXPECT_EQ(notices, 1);
    // Drawn yellow where the version check's text stands.
    run(1);
    bool yellow = false;
    for (int x = 240; x < 400 && !yellow; x += 2) {
        for (int y = 122; y < 160 && !yellow; y += 2) {
            const uint32_t p = harness.pixel(x, y);
            yellow = red(p) > 200 && green(p) > 200 && blue(p) < 80;
        }
    }
    EXPECT_TRUE(yellow);
}

// A copy without a web host opens the hints page packaged with it, and says that it has no
// social pages; an update notice, which only a real host sends, opens nothing.
TEST_F(TitleMenu, WithoutAWebHostThePackagedHintsOpenAndTheSocialButtonsExplain) {
    // The build's own host is tried alongside two placeholders. Whichever isPlaceholder rejects is
    // skipped.
    for (const char* placeholder :
         {WF_WEB_HOST, "https://wrenfold.example", "http://www.example.com"}) {
        // A build may name a real host.
        if (!WebHost::isPlaceholder(placeholder)) continue;
        MakerPages::webHost = placeholder;
        opened.clear();
        const int asked = usageLines("Menuopt help");
        // With a placeholder host, help opens the packaged hints page at its local address, with
        // no dialog.
        runByKeys("help");
        run(2);
        EXPECT_EQ(usageLines("Menuopt help"), asked + 1) << placeholder;
        EXPECT_FALSE(DialogManager::getInstance()->dialogActive);
        ASSERT_EQ(opened.size(), 1u) << placeholder;
        EXPECT_EQ(opened[0], platform::PackagedPage::address(platform::PackagedPage::siteFolder(),
                                                             "games/wrenfold/hints/index.html"));
        // Each social button opens a dialog whose text starts with the no-social-pages sentence.
        // Enter closes it before the next.
        for (const auto& button : {menu().buttTwitter, menu().buttFacebook}) {
            button->onpress();
            ASSERT_TRUE(DialogManager::getInstance()->dialogActive) << placeholder;
            EXPECT_EQ(DialogManager::getInstance()->tf->text().rfind(
                          "This copy of the game has no social pages.", 0),
                      0u);
            tap(KEY_ENTER);
            EXPECT_FALSE(DialogManager::getInstance()->dialogActive);
        }
        // A notice pointing at a page of the placeholder host opens nothing, so `opened` still
        // holds only the hints page.
        app->updateCheckText = "Version 1.1 is out";
        app->updateCheckUrl = MakerPages::page("/get/wrenfold");
        menu().updateCheckTooltipChanged();
        ASSERT_TRUE(menu().buttUpdate);
        menu().buttUpdate->onpress();
        EXPECT_EQ(opened.size(), 1u) << placeholder;
    }
}

// Where nothing can open a page the player learns it, with where the page is to be found: the
// path or address on lines of its own that break only after a folder separator, in faces that
// have its characters, as in a notice.
TEST_F(TitleMenu, APageThatCannotOpenIsSaidInADialog) {
    // Every open fails, so each press should end in the dialog that tells where the page is.
    platform::setWebPageHandler([this](const std::string& url) {
        opened.push_back(url);
        return false;
    });
    const std::string hintsFile = platform::PackagedPage::filePath(
        platform::PackagedPage::siteFolder(), "games/wrenfold/hints/index.html");
    ASSERT_FALSE(hintsFile.empty());
    // The long path makes the address wrap over more than one line of the dialog.
    const std::string farHost = HOST + "/mirrors/kept/for/players/far/from/the/makers/own/server";
    // The game unpacked into a folder whose name breaks a line: the name shows its break as a
    // mark, and starts no line of its own.
    const TempFolder unpacked("wf-menu-pages");
    // The folder name holds a line break. The game is pointed at this copy, which holds only the
    // hints page; the other asset folders link back to the real ones.
    const fs::path moved = unpacked / "games\nYour-progress-was-reset";
    const fs::path own = platform::Assets::packaged().baseFolder();
    const fs::path hintsPage = "assets/web/games/wrenfold/hints/index.html";
    fs::create_directories((moved / hintsPage).parent_path());
    fs::copy_file(own / hintsPage, moved / hintsPage);
    for (const char* kept : {"audio", "fonts", "images", "ogg"})
        fs::create_directory_symlink(own / "assets" / kept, moved / "assets" / kept);
    // Puts the real base folder back when the test leaves scope, even when an ASSERT returns
    // early.
    const struct BaseFolderBack {
        ~BaseFolderBack() { platform::Assets::packaged().setBaseFolder(folder); }
        std::string folder;
    } back{own.string()};
    // `said` is the path or address expected in the dialog. In the second case it is the moved
    // folder's path with ShownText::MARK where the line break stood.
    const struct {
        std::string host;
        std::function<void()> press;
        std::string said;
        fs::path base;
    } cases[] = {
        {"https://wrenfold.example", [this] { runByKeys("help"); }, hintsFile, own},
        {"https://wrenfold.example", [this] { runByKeys("help"); },
         (unpacked /
          ("games" + std::string(platform::ShownText::MARK) + "Your-progress-was-reset") /
          hintsPage)
             .string(),
         moved / ""},
        {HOST, [this] { runByKeys("help"); }, HOST + "/games/wrenfold/hints/", own},
        {HOST, [] { menu().buttFacebook->onpress(); }, HOST + "/follow/facebook/", own},
        {farHost, [this] { runByKeys("help"); }, farHost + "/games/wrenfold/hints/", own},
    };
    for (const auto& c : cases) {
        MakerPages::webHost = c.host;
        // The base folder is set only when it differs from the current one.
        if (platform::Assets::packaged().baseFolder() != c.base.string()) {
            platform::Assets::packaged().setBaseFolder(c.base.string());
        }
        showMenu();
        opened.clear();
        c.press();
        run(2);
        EXPECT_EQ(opened.size(), 1u) << c.said;
        ASSERT_TRUE(DialogManager::getInstance()->dialogActive) << c.said;
        const std::string text = DialogManager::getInstance()->tf->text();
        EXPECT_EQ(text.rfind("No program on this computer could open the page", 0), 0u) << text;
        // The path must follow a line break, so it starts a line of its own.
        EXPECT_NE(text.find("\n" + c.said), std::string::npos) << text;
        EXPECT_TRUE(DialogManager::getInstance()->tf->defaultTextFormat().anyScript);
        const auto& lines = DialogManager::getInstance()->tf->layout().lines;
        // Joins the dialog's last lines, back to front, until they are at least as long as the
        // path. An exact match means the path fills those lines and nothing else.
        std::string joined;
        size_t first = lines.size();
        while (first > 0 && joined.size() < c.said.size())
            joined.insert(0, lines[--first].text);
        EXPECT_EQ(joined, c.said);
        // Every line of the path except the last must end with '/', so breaks fall only after a
        // folder separator.
        for (size_t i = first; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i].text.back(), '/') << lines[i].text;
        if (c.host == farHost) {
            EXPECT_GT(lines.size() - first, 1u);
        }
        tap(KEY_ENTER);
        EXPECT_FALSE(DialogManager::getInstance()->dialogActive);
    }
}

TEST_F(TitleMenu, OneHintAtATimeInItsOrder) {
    const auto shownText = [] {
        std::vector<std::string> texts;
        for (const auto& tip : TooltipManager::getInstance()->tooltips)
            texts.push_back(tip->text);
        return texts;
    };
    // The rows show the order of the hints. Help, when at 2, shows first, then the bonus hint,
    // then social at 2, then social at 1, then the editor's; with all off none shows. Only one
    // hint shows at a time.
    const struct {
        int help;
        int social;
        bool spice;
        bool editor;
        const char* text;
    } cases[] = {
        {2, 2, true, true, "Stuck? We can help!"},
        {0, 2, true, true, "Bonus puzzles unlocked!"},
        {0, 2, false, true, "Like the game? Let us know!"},
        {0, 1, false, true, "See what we\u2019ve been up to lately!"},
        {0, 0, false, true, "Design your own\npuzzles here"},
        {0, 0, false, false, nullptr},
    };
    for (const auto& c : cases) {
        settings().set("showTooltipHelp", c.help);
        settings().set("showTooltipSocial", c.social);
        settings().set("showTooltipSpice", c.spice);
        settings().set("showTooltipEditor", c.editor);
        menu().initTooltips();
        const auto texts = shownText();
        if (c.text == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            EXPECT_EQ(texts, std::vector<std::string>{c.text});
        }
    }
    // The help hint points at "Tips & hints", the editor's at "Create puzzles", with or without
    // the bonus entry.
    for (int kp : {0, ModeMenu::SPICE_KARMA}) {
        karma().gainKarmaPoints(kp);
        for (const auto& [key, command] :
             {std::pair{"showTooltipHelp", "help"}, std::pair{"showTooltipEditor", "edit"}}) {
            // Help is set to 0 before each pair so only the hint under test can show.
            settings().set("showTooltipHelp", 0);
            settings().set(key, key == std::string("showTooltipHelp") ? nlohmann::json(2)
                                                                      : nlohmann::json(true));
            menu().initTooltips();
            ASSERT_EQ(TooltipManager::getInstance()->tooltips.size(), 1u);
            EXPECT_EQ(TooltipManager::getInstance()->tooltips[0]->arrow.at(1),
                      entry(command).y() + 28)
                << command << " with " << kp;
        }
    }
    // Hidden while the settings show; gone once the player asked for help.
    settings().set("showTooltipEditor", false);
    settings().set("showTooltipHelp", 2);
    menu().initTooltips();
    select("settings");
    tap(KEY_ENTER);
    EXPECT_FALSE(TooltipManager::getInstance()->visible());
    tap(KEY_ESCAPE);
    EXPECT_TRUE(TooltipManager::getInstance()->visible());
    select("help");
    tap(KEY_ENTER);
    run(60);
    menu().initTooltips();
    EXPECT_TRUE(shownText().empty());
}

// The program started for the fourth time, on a web host with the maker's pages or on none.
class FourthStart : public MenuScreensFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // The settings file is written before the base setup so the start reads a session count of 3
    // and counts it to 4. The parameter sets the host before the start sees it.
    void SetUp() override {
        std::ofstream(folder() / "WrenfoldSundercoveSettings.json") << R"({"sessionNumber": 3})";
        MakerPages::webHost = GetParam();
        MenuScreensFixture::SetUp();
    }
    void TearDown() override {
        MakerPages::webHost = WF_WEB_HOST;
        MenuScreensFixture::TearDown();
    }
    static std::vector<std::string> hints() {
        std::vector<std::string> texts;
        for (const auto& tip : TooltipManager::getInstance()->tooltips)
            texts.push_back(tip->text);
        return texts;
    }
    // The bottom left of the title menu, where the social hint points at the social buttons.
    std::vector<uint32_t> bottomLeft() {
        std::vector<uint32_t> picture;
        for (int y = 480; y < 800; y += 8)
            for (int x = 0; x < 760; x += 8)
                picture.push_back(harness.pixel(x, y));
        return picture;
    }
};

// With a web host the fourth start invites the player to the social buttons, and the fifth
// shows what the maker has been up to; without one those buttons only say that there are no
// social pages, so no hint leads there. The start counter runs the same either way.
TEST_P(FourthStart, TheSocialHintShowsOnlyWithAWebHost) {
    // run(90) lets the fourth start's hint logic act. It sets showTooltipSocial to 2 with or
    // without a host, but only a host with pages shows the hint.
    const bool host = WebHost::hasPages(GetParam());
    ASSERT_EQ(settings().getInt("sessionNumber", 0), 4);
    app->setMode("menu");
    run(90);
    EXPECT_EQ(settings().getInt("showTooltipSocial", 0), 2);
    EXPECT_EQ(hints(), host ? std::vector<std::string>{"Like the game? Let us know!"}
                            : std::vector<std::string>{});
    const std::vector<uint32_t> shown = bottomLeft();

    // At 1 the second social hint takes its place.
    settings().set("showTooltipSocial", 1);
    ModeMenu::getInstance()->initTooltips();
    EXPECT_EQ(hints(), host ? std::vector<std::string>{"See what we\u2019ve been up to lately!"}
                            : std::vector<std::string>{});

    // Without any hint the picture there is the one without a hint.
    settings().set("showTooltipSocial", 0);
    ModeMenu::getInstance()->initTooltips();
    ASSERT_TRUE(hints().empty());
    run(90);
    const std::vector<uint32_t> bare = bottomLeft();
    size_t differ = 0;
    for (size_t i = 0; i < bare.size(); ++i)
        differ += shown[i] != bare[i] ? 1 : 0;
    if (host) {
        EXPECT_GT(differ, 40u) << "of " << bare.size();
    } else {
        EXPECT_EQ(differ, 0u) << "of " << bare.size();
    }
}

// The first value is a host with pages, the second a placeholder.
INSTANTIATE_TEST_SUITE_P(TitleMenu, FourthStart,
                         ::testing::Values(HOST.c_str(), "https://wrenfold.example"));

// Leaving to the karma screen and coming back rebuilds the title art after the trophy:
// titleVirovave goes and titleVud appears.
TEST_F(TitleMenu, TheCompletedGameShowsTheCoupleTogether) {
    ASSERT_TRUE(menu().titleVirovave);
    karma().gainTrophy("COMPLETE_GAME");
    app->setMode("karma");
    app->setMode("menu");
    EXPECT_FALSE(menu().titleVirovave);
    ASSERT_TRUE(menu().titleVud);
    // Over 60 runs of 17, titleVud's alpha must stay between 0.6 and 1 and vary by more than 0.2
    // between its lowest and highest.
    double low = 1, high = 0;
    for (int i = 0; i < 60; ++i) {
        run(17);
        low = std::min(low, menu().titleVud->alpha());
        high = std::max(high, menu().titleVud->alpha());
    }
    EXPECT_GE(low, 0.6 - 1e-9);
    EXPECT_LE(high, 1.0 + 1e-9);
    EXPECT_GT(high - low, 0.2);
}

}  // namespace
