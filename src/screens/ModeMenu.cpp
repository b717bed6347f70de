/*
 * Runs the title menu. There are two lists of MenuOption entries, main and settings, and only one
 * is shown at a time, with an orb marking the selection; the screen also carries the title
 * characters, the social and update buttons, tooltips, and the audio, fullscreen and story
 * settings. initMenuOptions rebuilds both lists after the points or the language change, keeping
 * the selected command when it still exists. setSelectedItem animates the entries and the orb, and
 * confirmMenuOpt passes the selected entry's command to executeCommand. selectedMenuOpt indexes
 * whichever list getOpts returns (inSettings decides which), and -1 means nothing is selected.
 */
#include "screens/ModeMenu.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/App.h"
#include "framework/Audio.h"
#include "framework/BitmapAnimation.h"
#include "framework/Settings.h"
#include "framework/SpriteSheet.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "levels/ModeChapterIntro.h"
#include "levels/ModeCredits.h"
#include "platform/KeyCodes.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "screens/MakerPages.h"
#include "screens/MenuOption.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "screens/ModeSelectLevel.h"
#include "widgets/Button.h"
#include "widgets/ButtonText.h"
#include "widgets/DialogManager.h"
#include "widgets/NoticeDialog.h"
#include "widgets/TooltipManager.h"

using namespace platform::keys;

namespace {

// Volume is base^step / base^MAX_VOLUME_STEP. One step below the top gives about 0.45 for music
// and 0.4 for effects; two steps below give about 0.21 and 0.16.
constexpr double MUSIC_VOLUME_BASE = 2.2;
constexpr double SFX_VOLUME_BASE = 2.5;
// Main menu: the large first entry takes more room than the small ones after it.
constexpr double FIRST_ENTRY_STEP = 65;
constexpr double ENTRY_STEP = 41;
// The orb stands this much above the first entry, and 5 more above any other.
constexpr double ORB_LIFT = 11;
constexpr double ORB_LIFT_SMALL = 5;
constexpr double ORB_X = 295;
// Durations in seconds for the entry slide and glow, and for the orb move.
constexpr double SELECT_SECONDS = 0.2;
constexpr double ORB_SECONDS = 0.1;
constexpr double TITLE_CHARACTERS_X = 780;

velm::Settings& settings() {
    return velm::Settings::getInstance();
}

std::string onOff(bool on) {
    return velm::Text::T(on ? "ON" : "OFF");
}

}  // namespace

const std::shared_ptr<ModeMenu>& ModeMenu::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeMenu>(std::make_shared<ModeMenu>());
    return *instance;
}

// Builds a bitmap already placed at x and y.
std::shared_ptr<platform::Bitmap> ModeMenu::picture(const std::string& name, double x, double y) {
    auto bitmap = std::make_shared<platform::Bitmap>(velm::Velm::getImage(name),
                                                     platform::PixelSnapping::AUTO, true);
    bitmap->setX(x);
    bitmap->setY(y);
    return bitmap;
}

// Both social buttons sit at y 710. which is passed on to MakerPages::showSocial: 0 for the first
// button built in setup and 1 for the second.
std::shared_ptr<Button> ModeMenu::socialButton(const std::string& image, double x, int which) {
    auto frames = std::vector<platform::BitmapDataPtr>{velm::Velm::getImage(image)};
    auto button = std::make_shared<Button>(std::make_shared<velm::BitmapAnimation>(frames, image));
    button->modes = {{0, 0, 0, 0}};
    button->update();
    button->nodelay = true;
    button->setButtonMode(true);
    button->setX(x);
    button->setY(710);
    button->onpress = [which] { MakerPages::showSocial(*getInstance(), which); };
    return button;
}

void ModeMenu::setup() {
    // A negative index is raised to 0; initMenuOptions later fits it to the list.
    if (selectedMenuOpt < 0) selectedMenuOpt = 0;
    lockMenu = false;
    addChild(picture("frame-game-blue2.jpg", 0, 0));
    addChild(picture("title.png", 200, 150));
    buttTwitter = socialButton("twitter.png", 50, 0);
    buttFacebook = socialButton("facebook.png", 110, 1);
    addChild(buttTwitter);
    addChild(buttFacebook);
    // An update button made by updateCheckTooltipChanged before this setup is shown here.
    if (buttUpdate) addChild(buttUpdate);
    velm::SpriteSheet orbs("pellet_iso.png", 90, 90, 1);
    selOrb = orbs.tileBitmap(0, 1);
    selOrb->setX(ORB_X);
    selOrb->setY(YOFFSET);
    addChild(selOrb);
    // Runs last, because initMenuOptions returns early while selOrb is still unset.
    initMenuOptions();
}

std::vector<std::shared_ptr<MenuOption>> ModeMenu::buildMainOptions() {
    struct Entry {
        const char* label;
        const char* command;
    };
    std::vector<Entry> entries = {
        {"Play game", "play"}, {"Achievements", "achieve"}, {"Settings", "settings"}};
    const nlohmann::json& karma = ModeKarma::getInstance()->karma;
    const auto kp = karma.find("kp");
    // Spice of Life appears only when the points are a number of at least SPICE_KARMA; any other
    // stored value leaves it out.
    if (kp != karma.end() && kp->is_number() && kp->get<double>() >= SPICE_KARMA)
        entries.push_back({"Spice of Life", "spice"});
    // The last four entries are always these, so entries - 3 is always "Tips & hints" and entries
    // - 4 is always "Create puzzles", with or without Spice.
    entries.insert(entries.end(), {{"Create puzzles", "edit"},
                                   {"Tips & hints", "help"},
                                   {"Credits", "credits"},
                                   {"Exit game", "exit"}});
    std::vector<std::shared_ptr<MenuOption>> opts;
    double y = YOFFSET;
    for (const Entry& entry : entries) {
        const bool first = opts.empty();
        auto opt =
            std::make_shared<MenuOption>(*this, velm::Text::T(entry.label), entry.command, !first);
        opt->setY(y);
        // The first entry is followed by a 65 gap and every later one by 41, so entry 2 sits at
        // YOFFSET + 106.
        y += first ? FIRST_ENTRY_STEP : ENTRY_STEP;
        opts.push_back(opt);
    }
    return opts;
}

std::vector<std::string> ModeMenu::settingsLabels() const {
    const velm::Text& text = velm::Text::getInstance();
    // The order matches the first six commands in buildSettingsOptions, which updateMenuOpts
    // relies on to rewrite labels by index.
    return {
        velm::Text::T("Music") + ": " + getVolumeText(musicVol),
        velm::Text::T("Sound effects") + ": " + getVolumeText(sfxVol),
        velm::Text::T("Fullscreen") + ": " + onOff(WrenfoldApp::fullscreenShown()),
        velm::Text::T("Story") + ": " + onOff(settings().getBool("showStory", true)),
        velm::Text::T("Fast walk") + ": " + onOff(settings().getBool("fastWalk", false)),
        velm::Text::T("Language") + ": " + text.language.value_or("English"),
    };
}

std::vector<std::shared_ptr<MenuOption>> ModeMenu::buildSettingsOptions() {
    std::vector<std::string> labels = settingsLabels();
    labels.push_back(velm::Text::T("Reset progress"));
    labels.push_back("« " + velm::Text::T("Back"));
    // Eight commands for the eight labels; label i is paired with command i.
    const char* commands[] = {"music",    "sfx",  "fullscreen", "story",
                              "fastWalk", "lang", "reset",      "mainmenu"};
    std::vector<std::shared_ptr<MenuOption>> opts;
    for (size_t i = 0; i < labels.size(); ++i) {
        auto opt = std::make_shared<MenuOption>(*this, labels[i], commands[i], true);
        // Unlike the main list, settings entries are evenly spaced by SETTINGS_YDIST.
        opt->setY(YOFFSET + SETTINGS_YDIST * static_cast<double>(i));
        opts.push_back(opt);
    }
    return opts;
}

void ModeMenu::initMenuOptions() {
    // Before the screen is built there is nothing to rebuild: setup builds the menus.
    if (!selOrb) return;
    const auto& shownBefore = getOpts();
    std::string selectedCommand;
    // The command is remembered rather than the index, because the number of entries can change
    // with Spice of Life.
    if (selectedMenuOpt >= 0 && selectedMenuOpt < static_cast<int>(shownBefore.size()))
        selectedCommand = shownBefore[static_cast<size_t>(selectedMenuOpt)]->command;

    for (auto* list : {&menuOpts, &settingsOpts}) {
        for (const auto& opt : *list) {
            platform::Tween::stop(opt.get());
            // The old entries are stopped and finalized, so none of their tweens act after they
            // are replaced.
            opt->finalize();
        }
    }
    if (mainMenu) removeChild(mainMenu.get());
    if (settingsMenu) removeChild(settingsMenu.get());
    menuOpts = buildMainOptions();
    settingsOpts = buildSettingsOptions();
    mainMenu = std::make_shared<platform::Sprite>();
    for (const auto& opt : menuOpts)
        mainMenu->addChild(opt);
    settingsMenu = std::make_shared<platform::Sprite>();
    for (const auto& opt : settingsOpts)
        settingsMenu->addChild(opt);
    addChild(inSettings ? settingsMenu : mainMenu);

    const auto& shown = getOpts();
    // For example, "lang" stays selected after a language switch. If Spice of Life was selected
    // and has disappeared, the old index 3 is kept, clamped into the new list, and now points at
    // "Create puzzles".
    int index = indexOf(selectedCommand);
    if (index < 0) index = std::clamp(selectedMenuOpt, 0, static_cast<int>(shown.size()) - 1);
    selectedMenuOpt = index;
    if (index >= 0) {
        // Placed directly, without animation, since the entries are new.
        showSelected(*shown[static_cast<size_t>(index)], true, false);
        moveOrb(index, false);
    }
}

const std::vector<std::shared_ptr<MenuOption>>& ModeMenu::getOpts() const {
    return inSettings ? settingsOpts : menuOpts;
}

// Returns -1 when the shown list has no entry with this command.
int ModeMenu::indexOf(const std::string& command) const {
    const auto& opts = getOpts();
    for (size_t i = 0; i < opts.size(); ++i) {
        if (opts[i]->command == command) return static_cast<int>(i);
    }
    return -1;
}

void ModeMenu::showSelected(MenuOption& entry, bool selected, bool animate) {
    const double x = selected ? SELECTED_X : XOFFSET;
    const double glow = selected ? 1 : 0;
    // Stops any running tween first, so that it cannot later overwrite the values set here.
    if (!animate) {
        platform::Tween::stop(&entry);
        entry.setX(x);
        entry.setGlowAlpha(glow);
        return;
    }
    // The tween holds the entry by a shared pointer taken from the entry itself.
    auto self = std::static_pointer_cast<MenuOption>(entry.shared_from_this());
    platform::TweenOptions options;
    options.ease = platform::Ease::QUAD_OUT;
    platform::Tween::to(
        self, SELECT_SECONDS,
        {platform::prop(self, &MenuOption::x, &MenuOption::setX, x),
         platform::prop(self, &MenuOption::glowAlpha, &MenuOption::setGlowAlpha, glow)},
        options);
}

void ModeMenu::moveOrb(int index, bool animate) {
    const auto& opts = getOpts();
    if (!selOrb || index < 0 || index >= static_cast<int>(opts.size())) return;
    // For example, the first entry at YOFFSET puts the orb at YOFFSET - 11, and the second at
    // YOFFSET + 65 puts it at YOFFSET + 49.
    const double y =
        opts[static_cast<size_t>(index)]->y() - ORB_LIFT - (index > 0 ? ORB_LIFT_SMALL : 0);
    // Stopped first, so a new move replaces one still in flight.
    platform::Tween::stop(selOrb.get());
    if (!animate) {
        selOrb->setY(y);
        return;
    }
    platform::TweenOptions options;
    options.ease = platform::Ease::QUAD_OUT;
    platform::Tween::to(selOrb, ORB_SECONDS,
                        {platform::prop(selOrb, &platform::Bitmap::y, &platform::Bitmap::setY, y)},
                        options);
}

void ModeMenu::setSelectedItem(const MenuOption& entry) {
    const auto& opts = getOpts();
    const auto found = std::find_if(opts.begin(), opts.end(),
                                    [&entry](const auto& opt) { return opt.get() == &entry; });
    // Ignored while the menu is locked, or when the entry is not in the shown list.
    if (lockMenu || found == opts.end()) return;
    const int index = static_cast<int>(found - opts.begin());
    if (index == selectedMenuOpt) return;
    showSelected(**found, true, true);
    // The previous entry is dimmed only while its index is valid; after showSettingsMenu sets -1
    // there is nothing to dim.
    if (selectedMenuOpt >= 0 && selectedMenuOpt < static_cast<int>(opts.size()))
        showSelected(*opts[static_cast<size_t>(selectedMenuOpt)], false, true);
    selectedMenuOpt = index;
    moveOrb(index, true);
    velm::Audio::getInstance().playSound("swoosh.mp3");
}

void ModeMenu::moveCursor(int direction) {
    const auto& opts = getOpts();
    if (lockMenu || opts.empty()) return;
    int index = selectedMenuOpt + direction;
    // Wraps at both ends: up from 0 goes to the last entry and down from the last goes to 0. From
    // -1, down gives 0 and up gives -2, which wraps to the last entry.
    if (index < 0) index = static_cast<int>(opts.size()) - 1;
    if (index >= static_cast<int>(opts.size())) index = 0;
    setSelectedItem(*opts[static_cast<size_t>(index)]);
}

void ModeMenu::confirmMenuOpt() {
    const auto& opts = getOpts();
    if (lockMenu || selectedMenuOpt < 0 || selectedMenuOpt >= static_cast<int>(opts.size())) return;
    // The command is copied, because executeCommand may rebuild the lists (for "lang") and destroy
    // the entry that owns the string.
    executeCommand(std::string(opts[static_cast<size_t>(selectedMenuOpt)]->command));
}

void ModeMenu::showSettingsMenu(bool on) {
    // Does nothing when the menu is already in the requested state.
    if (inSettings == on) return;
    const auto& before = getOpts();
    if (selectedMenuOpt >= 0 && selectedMenuOpt < static_cast<int>(before.size()))
        showSelected(*before[static_cast<size_t>(selectedMenuOpt)], false, false);
    // Tooltips are hidden while the settings list is shown.
    TooltipManager::getInstance()->setVisible(!on);
    removeChild((on ? mainMenu : settingsMenu).get());
    addChild(on ? settingsMenu : mainMenu);
    inSettings = on;
    // Nothing of the new menu is selected yet, so its entry is always shown selected.
    selectedMenuOpt = -1;
    // Back on the main menu, the "settings" entry is selected again, or entry 0 when there is
    // none.
    const int index = on ? 0 : std::max(indexOf("settings"), 0);
    const auto& opts = getOpts();
    if (index < static_cast<int>(opts.size())) setSelectedItem(*opts[static_cast<size_t>(index)]);
    // Refreshes the settings labels, for example after the fullscreen state changed elsewhere.
    updateMenuOpts();
}

void ModeMenu::keyPressed(int keyCode) {
    DialogManager& dialog = *DialogManager::getInstance();
    const bool confirm = keyCode == KEY_ENTER || keyCode == KEY_SPACE;
    // While a dialog is open, keys go only to the dialog.
    if (dialog.dialogActive) {
        if (keyCode == KEY_ESCAPE) dialog.onCancel();
        if (confirm) dialog.onOK();
        return;
    }
    if (keyCode == KEY_ESCAPE) {
        // Escape on the main menu does nothing.
        if (inSettings) showSettingsMenu(false);
    } else if (confirm) {
        confirmMenuOpt();
    } else if (keyCode == KEY_UP || keyCode == KEY_NUMPAD_8) {
        moveCursor(-1);
    } else if (keyCode == KEY_DOWN || keyCode == KEY_NUMPAD_2) {
        moveCursor(1);
    }
}

void ModeMenu::tick() {
    // One full cycle every TITLE_FADE_STEPS ticks.
    const double a =
        velm::App::getInstance().tickNumber() * std::numbers::pi * 2 / TITLE_FADE_STEPS;
    if (titleVirovave && titleVud) {
        const double s = std::sin(a);
        // The two characters cross-fade, each between 0.3 and 1.0, and their alphas always add up
        // to 1.3: at s = 1 the second is at 1.0 and the first at 0.3.
        titleVirovave->setAlpha((s + 1) * 0.35 + 0.3);
        titleVud->setAlpha((1 - s) * 0.35 + 0.3);
    } else if (titleVud) {
        // The single picture pulses at half speed, between 0.6 and 1.0.
        titleVud->setAlpha((1 - std::sin(a * 0.5)) * 0.2 + 0.6);
    }
    TooltipManager::getInstance()->tick();
    NoticeDialog::showNext(*this);
}

void ModeMenu::activated() {
    velm::Audio::getInstance().playMusic("reverie.mp3");
    // Only the first activation fades the whole screen in, over one second.
    if (firstRun_) {
        firstRun_ = false;
        setAlpha(0);
        const auto& self = getInstance();
        platform::Tween::to(self, 1.0, {platform::alphaTo(self, 1.0)});
    }
    const int session = settings().getIntIn("sessionNumber", 1, 0, INT_MAX);
    // In the second session the help tooltip gets its showings back once they are used up; the
    // social tooltip gets them back in the fourth session.
    if (session == 2 && tooltipShowingsLeft("showTooltipHelp") <= 0)
        settings().set("showTooltipHelp", TOOLTIP_SHOWINGS);
    if (session == 4 && tooltipShowingsLeft("showTooltipSocial") <= 0)
        settings().set("showTooltipSocial", TOOLTIP_SHOWINGS);
    initTooltips();
    rebuildTitleCharacters();
    // Above the characters; a dialog opened meanwhile (a notice, at the step above) stays in
    // front of them all, dimming them.
    const std::shared_ptr<DialogManager>& dialog = DialogManager::getInstance();
    for (const auto& front :
         {platform::DisplayObjectPtr(inSettings ? settingsMenu : mainMenu),
          platform::DisplayObjectPtr(buttFacebook), platform::DisplayObjectPtr(buttTwitter),
          platform::DisplayObjectPtr(dialog->parent() == this ? dialog : nullptr)}) {
        if (front) addChild(front);
    }
}

nlohmann::json ModeMenu::entryTooltip(const std::string& text, int index,
                                      const std::string& hideOn) const {
    // Always measured on the main list, whichever list is shown. An index outside it falls back to
    // YOFFSET.
    const double y = index >= 0 && index < static_cast<int>(menuOpts.size())
                         ? menuOpts[static_cast<size_t>(index)]->y()
                         : YOFFSET;
    // hideOn names the tooltip event that dismisses the tip.
    return {{"text", text},  {"width", 300},       {"arrow", {320, y + 28, 1, 0}},
            {"scale", 0.75}, {"shortArrow", true}, {"hideOn", {hideOn}}};
}

void ModeMenu::initTooltips() {
    nlohmann::json tips = nlohmann::json::array();
    // Only the first call in a run uses up a showing. For example, showTooltipHelp 3 becomes 2 and
    // the tip is shown; later returns to the menu in the same run show it again without lowering
    // the count.
    const bool first = std::exchange(firstTimeThisRun_, false);
    const int entries = static_cast<int>(menuOpts.size());
    int help = tooltipShowingsLeft("showTooltipHelp");
    if (first && help > 0) settings().set("showTooltipHelp", --help);
    // At most one tip is given, chosen in this order of priority: help, bonus puzzles, social,
    // editor. The help tip stops once ASK_HINT is held, which the "help" command grants.
    if (help > 0 && !ModeKarma::getInstance()->hasTrophy("ASK_HINT"))
        tips.push_back(entryTooltip("Stuck? We can help!", entries - 3, "askHint"));
    // Shown only while no bonus puzzle has been played and gainKarmaPoints has raised the flag,
    // which needs 20 points or more.
    if (tips.empty() && settings().getIntIn("lastSpiceLevelPlayed", -1, -1, INT_MAX) == -1 &&
        settings().getBool("showTooltipSpice", false)) {
        tips.push_back(entryTooltip("Bonus puzzles unlocked!", 3, "checkSpiceLevels"));
    }
    if (tips.empty()) {
        int social = tooltipShowingsLeft("showTooltipSocial");
        // The social showings are used up only on runs where neither the help tip nor the bonus
        // tip took the slot.
        if (first && social > 0) settings().set("showTooltipSocial", --social);
        // Without a web host the social buttons can only say that there are no social pages:
        // no hint leads the player there.
        if (social > 0 && MakerPages::hasWebHost()) {
            // A count of 2 gives the first text; any other count gives the second.
            tips.push_back({{"text", social == 2 ? "Like the game? Let us know!"
                                                 : "See what we've been up to lately!"},
                            {"width", 500},
                            {"arrow", {180, 740, -1, 0}},
                            {"scale", 0.75},
                            {"shortArrow", true}});
        }
    }
    // Waits for the flag that gainKarmaPoints raises at 100 points, and stops once the editor's
    // welcome has been shown.
    if (tips.empty() && !settings().getBool("editorWelcomeShown", false) &&
        settings().getBool("showTooltipEditor", false)) {
        tips.push_back(entryTooltip("Design your own\npuzzles here", entries - 4, "startEditor"));
    }
    const auto& manager = TooltipManager::getInstance();
    manager->initLevel(tips);
    // Hidden if the menu reopens on the settings list, in line with showSettingsMenu.
    manager->setVisible(!inSettings);
    addChild(manager);
}

void ModeMenu::rebuildTitleCharacters() {
    for (const auto& old : {titleVud, titleVirovave}) {
        // Only pictures still attached to this screen are removed.
        if (old && old->parent() == this) removeChild(old.get());
    }
    // After the game is completed, only the single picture is used, and virovave is cleared so
    // that tick takes its single-picture branch.
    if (ModeKarma::getInstance()->hasTrophy("COMPLETE_GAME")) {
        titleVud = picture("character-kiss.png", TITLE_CHARACTERS_X, 0);
        titleVirovave.reset();
        addChild(titleVud);
    } else {
        titleVud = picture("character-vud.png", TITLE_CHARACTERS_X, 0);
        titleVirovave = picture("character-virovave.png", TITLE_CHARACTERS_X, 0);
        addChild(titleVud);
        addChild(titleVirovave);
    }
    // Sets the alphas at once so the new pictures do not wait a frame at full opacity. This also
    // ticks the tooltips and may show a queued notice.
    tick();
}

void ModeMenu::executeCommand(const std::string& command) {
    RemoteLog::write("Menuopt " + command);
    velm::Audio::getInstance().playSound("click.mp3");
    const auto app = WrenfoldApp::getInstance();
    if (command == "reset") {
        dlgResetProgress();
    } else if (command == "fastWalk") {
        settings().toggle("fastWalk");
        updateMenuOpts();
    } else if (command == "fullscreen") {
        toggleFullscreen();
    } else if (command == "story") {
        settings().set("showStory", !settings().getBool("showStory", true));
        updateMenuOpts();
    } else if (command == "music") {
        // Cycles 0, 1, and so on up to MAX_VOLUME_STEP, then back to 0 (off).
        setMusicVolume((musicVol + 1) % (MAX_VOLUME_STEP + 1));
    } else if (command == "sfx") {
        setSfxVolume((sfxVol + 1) % (MAX_VOLUME_STEP + 1));
        // Plays a sample at the new effects volume.
        velm::Audio::getInstance().playSound("WF-break.mp3");
    } else if (command == "lang") {
        app->switchLanguage();
        // Rebuilds both lists so every label is in the new language.
        initMenuOptions();
    } else if (command == "mainmenu") {
        showSettingsMenu(false);
    } else if (command == "play") {
        // Only the very first play goes through chapter 1's introduction; the flag is cleared
        // before it starts.
        if (settings().getBool("firstTimePlaying", true)) {
            settings().set("firstTimePlaying", false);
            ModeChapterIntro::getInstance()->chapterNum = 1;
            ModeChapterIntro::start();
        } else {
            ModeSelectLevel::start();
        }
    } else if (command == "spice") {
        TooltipManager::getInstance()->eventCheckSpiceLevels();
        ModeSelectLevel::start(ModeSelectLevel::BONUS_CHAPTER);
    } else if (command == "achieve") {
        ModeKarma::start();
    } else if (command == "settings") {
        showSettingsMenu(true);
    } else if (command == "edit") {
        TooltipManager::getInstance()->eventStartEditor();
        ModeGame::getInstance()->startEditor();
    } else if (command == "credits") {
        ModeCredits::start();
    } else if (command == "help") {
        // Counted before the hints page opens; the trophy ends the help tooltip.
        ModeKarma::getInstance()->fireTrophyEvent("ASK_HINT");
        TooltipManager::getInstance()->eventAskHint();
        MakerPages::show(*this, MakerPages::HINTS);
    } else if (command == "exit") {
        app->exitGame();
    }
}

void ModeMenu::toggleFullscreen() {
    WrenfoldApp& app = *WrenfoldApp::getInstance();
    const bool wanted = !WrenfoldApp::fullscreenShown();
    // Stored as asked before the switch: a window that refuses has the application turn it
    // back off and tell the player.
    settings().set("fullscreen", wanted);
    app.setFullscreen(wanted);
    const platform::Stage* stage = app.stage();
    // The state is read back from the stage, not assumed from the request.
    const bool full = stage && stage->displayState() != platform::StageDisplayState::NORMAL;
    if (full != wanted) velm::Velm::log("Full screen could not be switched");
    // What is stored is the state the window is in.
    if (WrenfoldApp::fullscreenSetting() != full) settings().set("fullscreen", full);
    updateMenuOpts();
}

void ModeMenu::dlgResetProgress() {
    DialogManager::getInstance()->initDialog(
        *this, velm::Text::T("Your progress will be lost. Continue?"),
        [](bool ok) {
            // A partial reset: unlike R on the achievements screen, it keeps sessionNumber.
            if (ok) ModeKarma::getInstance()->resetProgress(false);
        },
        true, "OK|Cancel");
}

int ModeMenu::tooltipShowingsLeft(const std::string& key) {
    return settings().getIntIn(key, 0, 0, TOOLTIP_SHOWINGS);
}

// A step inside the range is returned unchanged. Anything else is clamped and logged: 7 becomes
// MAX_VOLUME_STEP and -2 becomes 0.
int ModeMenu::volumeStep(int step, const char* what) {
    if (step >= 0 && step <= MAX_VOLUME_STEP) return step;
    const int within = std::clamp(step, 0, MAX_VOLUME_STEP);
    velm::Velm::log(std::string("Menu: ") + what + " step " + std::to_string(step) +
                    " is not 0 to 3; using " + std::to_string(within));
    return within;
}

void ModeMenu::setMusicVolume(int step) {
    musicVol = volumeStep(step, "music volume");
    settings().set("musicVolume", musicVol);
    velm::Audio& audio = velm::Audio::getInstance();
    // Step 0 turns music off instead of setting its volume to zero; the top step plays at 1.0.
    if (musicVol == 0) {
        audio.setMusic(false);
    } else {
        audio.setMusic(true);
        audio.setMusicVolume(std::pow(MUSIC_VOLUME_BASE, musicVol) /
                             std::pow(MUSIC_VOLUME_BASE, MAX_VOLUME_STEP));
    }
    updateMenuOpts();
}

void ModeMenu::setSfxVolume(int step) {
    sfxVol = volumeStep(step, "sound volume");
    settings().set("sfxVolume", sfxVol);
    velm::Audio& audio = velm::Audio::getInstance();
    if (sfxVol == 0) {
        audio.setSfx(false);
    } else {
        audio.setSfx(true);
        audio.setSfxVolume(std::pow(SFX_VOLUME_BASE, sfxVol) /
                           std::pow(SFX_VOLUME_BASE, MAX_VOLUME_STEP));
    }
    updateMenuOpts();
}

std::string ModeMenu::getVolumeText(int step) {
    switch (step) {
        case 0:
            return velm::Text::T("OFF");
        case 1:
            return velm::Text::T("LOW");
        case 2:
            return velm::Text::T("MEDIUM");
        // Any step above 2 reads as HIGH.
        default:
            return velm::Text::T("HIGH");
    }
}

// Rewrites the six settings labels in place without rebuilding, so the selection and tweens stay.
// The "Reset progress" and "Back" entries keep their labels.
void ModeMenu::updateMenuOpts() {
    const std::vector<std::string> labels = settingsLabels();
    for (size_t i = 0; i < labels.size() && i < settingsOpts.size(); ++i)
        settingsOpts[i]->setText(labels[i]);
}

void ModeMenu::updateCheckTooltipChanged() {
    const auto app = WrenfoldApp::getInstance();
    // Does nothing while there is no update text. A later call replaces the earlier button instead
    // of adding a second one.
    if (app->updateCheckText.empty()) return;
    if (buttUpdate && buttUpdate->parent() == this) removeChild(buttUpdate.get());
    buttUpdate = std::make_shared<ButtonText>(app->updateCheckText, UPDATE_NOTICE_X,
                                              UPDATE_NOTICE_Y, false, UPDATE_NOTICE_COLOR);
    buttUpdate->nodelay = true;
    buttUpdate->setButtonMode(true);
    // The address is read from the application when pressed, not when the button is built.
    buttUpdate->onpress = [] { MakerPages::open(WrenfoldApp::getInstance()->updateCheckUrl); };
    addChild(buttUpdate);
}
