/*
 * Builds the achievements screen and keeps the karma record: how many times each trophy's event
 * has fired, and the points earned. fireTrophyEvent adds one to a trophy's count and calls
 * gainTrophy once any target is met. gainTrophy marks the trophy held, shows its popup, lights its
 * plaque and adds KP_PER_INSIGHT points through gainKarmaPoints. gainKarmaPoints updates the stars
 * meter, sets tooltip flags and announces a bonus puzzle at each new ten points. initKarma loads
 * and repairs the stored record before use, and setup draws one plaque per id in trophyOrder from
 * that record. Every change is written back to the settings straight away, and resetProgress swaps
 * in a fresh record.
 */
#include "screens/ModeKarma.h"

#include <cmath>

#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/App.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "framework/BitmapAnimation.h"
#include "framework/Settings.h"
#include "framework/SpriteSheet.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "levels/Levels.h"
#include "levels/LevelsWF2.h"
#include "platform/Bitmap.h"
#include "platform/KeyCodes.h"
#include "platform/TextField.h"
#include "screens/ModeGame.h"
#include "screens/ModeMenu.h"
#include "screens/TrophyPlaque.h"
#include "widgets/AllStarsMeter.h"
#include "widgets/Button.h"
#include "widgets/DialogManager.h"
#include "widgets/TrophyIcon.h"
#include "widgets/TrophyPopupManager.h"

using namespace platform::keys;

namespace {

// Builds a trophy record whose "tile" pair is the column and row handed to TrophyIcon.
// ordered_json keeps the keys in the order they were inserted.
nlohmann::ordered_json trophy(const char* name, const char* desc, int column, int row) {
    return {{"name", name}, {"desc", desc}, {"tile", {column, row}}};
}

// Accepts only a number that is finite and at least 0: 3 and 2.7 pass, while -1, "3" and true
// fail. A fraction that passes is truncated later by initKarma.
bool isCount(const nlohmann::json& value) {
    return value.is_number() && value.get<double>() >= 0 && std::isfinite(value.get<double>());
}

}  // namespace

// trophyOrder sets where each plaque sits on the screen, and trophies holds the record for each
// id. The record starts fresh here and is replaced when initKarma loads the stored one.
ModeKarma::ModeKarma()
    : trophyOrder{"KARMA_MODE",    "SOLVED_PUZZLE",     "SOLVED_QUICKLY",    "STUCK_ON_TILE",
                  "MANY_UNDOES",   "GOOD_BOY",          "ASK_HINT",          "OFTEN_SAME_TILE",
                  "FIGHT_BACK",    "CREATE_YOUR_OWN",   "TILE_BREAK_STREAK", "SWITCH_PLAYERS_OFTEN",
                  "COMPLETE_GAME", "ALL_LEVELS_SILVER", "ALL_LEVELS_GOLD"} {
    trophies["KARMA_MODE"] = trophy("Look Inward", "Check your achievements", 1, 1);
    trophies["SOLVED_PUZZLE"] = trophy("Smart Cookie", "Fully solve 10 puzzles", 0, 3);
    // With this target the ninth event only stores a count of 9, and the tenth grants the trophy.
    // Trophies without a "target" are granted by their first event.
    trophies["SOLVED_PUZZLE"]["target"] = 10;
    trophies["SOLVED_QUICKLY"] = trophy("Chased by a Ghost", "Solve a puzzle in 10 seconds", 0, 0);
    trophies["STUCK_ON_TILE"] = trophy("No Man is an Island", "Get stuck on a single tile", 3, 0);
    trophies["MANY_UNDOES"] = trophy("Groundhog Day", "Use undo 20 times in a puzzle", 1, 3);
    trophies["GOOD_BOY"] = trophy("Good Boy!", "Use Vuzeve to retrieve an orb", 1, 0);
    trophies["ASK_HINT"] = trophy("Help Us Help You", "Visit the hints page", 0, 1);
    trophies["SAVED_ORB"] = trophy("I Don't Need This", "Don't use all Determination Orbs", 0, 2);
    trophies["OFTEN_SAME_TILE"] =
        trophy("Just Passing Thru", "Stand on the same tile 5 times", 0, 2);
    trophies["FIGHT_BACK"] = trophy("Cloudbusting", "Drive away the Black Cloud", 2, 2);
    trophies["CREATE_YOUR_OWN"] =
        trophy("Creationism", "Create and test a puzzle in the editor", 2, 0);
    trophies["TILE_BREAK_STREAK"] = trophy("My Big Break", "Break 20 tiles in a row", 2, 1);
    trophies["SWITCH_PLAYERS_OFTEN"] = trophy("Indecisive", "Switch players 5 times", 2, 3);
    trophies["COMPLETE_GAME"] = trophy("Fat Lady Sings", "Complete the game", 1, 2);
    trophies["ALL_LEVELS_SILVER"] = trophy("Epiphany", "Complete all puzzles with 2 stars", 3, 1);
    trophies["ALL_LEVELS_GOLD"] =
        trophy("Transcendence", "Complete all puzzles with 3 stars", 3, 2);
    karma = newKarmaRecord();
}

const std::shared_ptr<ModeKarma>& ModeKarma::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeKarma>(std::make_shared<ModeKarma>());
    return *instance;
}

// Only when the fraction loaded is below 1 does this show "loading"; the switch to "karma" is left
// to the handler set just above.
void ModeKarma::start() {
    auto& assets = velm::AssetManager::getInstance();
    assets.loadingCompleteHandler = [] { velm::App::getInstance().setMode("karma"); };
    assets.addPriorityAssets({"frame-game-blue1.jpg"});
    if (assets.getFractionLoaded() < 1) velm::App::getInstance().setMode("loading");
}

// While a dialog is open, keys go to it alone: Enter or Space confirms, and Escape cancels.
// Otherwise Escape plays the click and returns to the menu, and R asks for a full reset.
void ModeKarma::keyPressed(int keyCode) {
    auto& dialog = *DialogManager::getInstance();
    if (dialog.dialogActive) {
        if (keyCode == KEY_ENTER || keyCode == KEY_SPACE) dialog.onOK();
        if (keyCode == KEY_ESCAPE) dialog.onCancel();
        return;
    }
    if (keyCode == KEY_ESCAPE) {
        velm::Audio::getInstance().playSound("click.mp3");
        velm::App::getInstance().setMode("menu");
    } else if (keyCode == KEY_R) {
        askFullReset();
    }
}

void ModeKarma::askFullReset() {
    // A single key must not wipe every star and trophy without a question.
    DialogManager::getInstance()->initDialog(
        *this, velm::Text::T("Your progress will be lost. Continue?"),
        [](bool ok) {
            // Goes through getInstance rather than capturing this. A full reset also puts
            // sessionNumber back to 1, which the menu's reset does not.
            if (ok) getInstance()->resetProgress(true);
        },
        true, "OK|Cancel");
}

// Fires on every showing. The first one grants "KARMA_MODE", because it has no target. Later ones
// find the count already at GOT_TROPHY_VALUE, so they only save the record.
void ModeKarma::activated() {
    velm::Audio::getInstance().setFreqFilter(2);
    fireTrophyEvent("KARMA_MODE");
}

void ModeKarma::setup() {
    addChild(std::make_shared<platform::Bitmap>(velm::Velm::getImage("frame-game-blue1.jpg")));
    // The meter starts from the points held now; gainKarmaPoints and resetProgress keep it current
    // afterwards.
    allStarsMeter = std::make_shared<AllStarsMeter>(static_cast<int>(karmaPoints()));
    addChild(allStarsMeter);

    auto heading = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::handFont;
    format.size = 48;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::CENTER;
    heading->setDefaultTextFormat(format);
    heading->setSelectable(false);
    heading->setBoxWidth(1280);
    heading->setBoxHeight(100);
    heading->setY(40);
    heading->setText(velm::Text::T("Achievements"));
    heading->setCacheAsBitmap(true);
    addChild(heading);

    const auto sheet = velm::SpriteSheet("button-home.png", 100, 100, 1);
    auto frames = std::make_shared<velm::BitmapAnimation>(
        std::vector<platform::BitmapDataPtr>{sheet.tile(0, 0), sheet.tile(0, 1), sheet.tile(1, 0),
                                             sheet.tile(1, 1)},
        "button-home");
    menuButton = std::make_shared<Button>(frames);
    menuButton->modes = {{0, 1, 1, 0}, {2, 3, 3, 2}};
    menuButton->setX(50);
    menuButton->setY(70);
    menuButton->onpress = [] { velm::App::getInstance().setMode("menu"); };
    addChild(menuButton);

    // Emptied before refilling, so that gainTrophy and resetProgress reach only the plaques built
    // by this setup.
    trophyPlaques.clear();
    questionMark =
        TrophyIcon::of({{"tile", {TrophyIcon::UNKNOWN_COLUMN, TrophyIcon::UNKNOWN_ROW}}});
    for (size_t i = 0; i < trophyOrder.size(); ++i) {
        const std::string& id = trophyOrder[i];
        auto plaque = std::make_shared<TrophyPlaque>(id, trophies[id], hasTrophy(id));
        // Five plaques per column: i / 5 is integer division and picks the column, and i % 5 picks
        // the row. For example, i = 7 gives x = 220 + 340 = 560 and y = 125 + 130 × 2 = 385.
        plaque->setX(220 + 340 * static_cast<double>(i / 5));
        plaque->setY(125 + 130 * static_cast<double>(i % 5));
        addChild(plaque);
        trophyPlaques.push_back(plaque);
    }
}

// Zero points and no counts, so trophyCount gives 0 for every id.
nlohmann::json ModeKarma::newKarmaRecord() {
    return {{"kp", 0}, {"trophies", nlohmann::json::object()}};
}

// A missing record quietly starts a new one, a value that is not an object is logged and replaced,
// and an object is kept and repaired field by field.
void ModeKarma::initKarma() {
    const nlohmann::json stored = velm::Settings::getInstance().get("karma", nullptr);
    if (stored.is_null()) {
        karma = newKarmaRecord();
        return;
    }
    if (!stored.is_object()) {
        velm::Velm::log("Stored karma is not a karma record; starting a new one");
        karma = newKarmaRecord();
        return;
    }
    // Mend what is damaged and keep the rest, so one bad count costs nothing else.
    karma = stored;
    // The 16 trophy records give 80 points, plus MOST_POINTS_PER_LEVEL for each built-in level.
    const double reachable = static_cast<double>(reachableKarmaPoints());
    // Points are reset to 0 when they are missing, are not a count, or exceed what play can earn.
    if (!karma.contains("kp") || !isCount(karma["kp"]) || karma["kp"].get<double>() > reachable) {
        velm::Velm::log("Stored karma points " + (karma.contains("kp") ? karma["kp"].dump() : "") +
                        " are damaged (play earns at most " +
                        std::to_string(reachableKarmaPoints()) + "); counting from 0");
        karma["kp"] = 0;
    }
    // Truncated to a whole number (12.9 becomes 12), so that karmaPoints can read it as long long.
    karma["kp"] = static_cast<long long>(karma["kp"].get<double>());
    if (!karma.contains("trophies") || !karma["trophies"].is_object()) {
        velm::Velm::log("Stored trophy counts are damaged; counting from none");
        karma["trophies"] = nlohmann::json::object();
    }
    auto& counts = karma["trophies"];
    // erase returns the next element, so the iterator only advances when an entry is kept. For
    // example, {"ASK_HINT": 99999, "A": -2, "B": 3.5} keeps ASK_HINT, drops A, and stores B as 3.
    // A dropped trophy counts from 0 again. Valid counts are kept even for ids that have no trophy
    // record.
    for (auto it = counts.begin(); it != counts.end();) {
        if (isCount(*it) && it->get<double>() <= GOT_TROPHY_VALUE) {
            *it = static_cast<int>(it->get<double>());
            ++it;
        } else {
            velm::Velm::log("Stored count of trophy " + it.key() + " is damaged; dropped");
            it = counts.erase(it);
        }
    }
}

long long ModeKarma::reachableKarmaPoints() const {
    // Only the built-in levels keep a status, and so earn stars.
    static const long long levelCount = LevelsWF2().numberOfLevels();
    // levelCount is static, so the built-in level list is counted only once, on the first call.
    return levelCount * MOST_POINTS_PER_LEVEL +
           static_cast<long long>(trophies.size()) * KP_PER_INSIGHT;
}

// Stores the whole record, points and every count, under "karma".
void ModeKarma::saveSettings() {
    velm::Settings::getInstance().set("karma", karma);
}

int ModeKarma::trophyCount(const std::string& id) const {
    // at relies on "trophies" being an object, which newKarmaRecord and initKarma ensure. An id
    // with no entry counts as 0.
    const nlohmann::json& counts = karma.at("trophies");
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->get<int>();
}

long long ModeKarma::karmaPoints() const {
    return karma.at("kp").get<long long>();
}

// Only the held marker counts: a partial count, such as 9 of a target of 10, is not a held trophy.
bool ModeKarma::hasTrophy(const std::string& id) const {
    return trophyCount(id) == GOT_TROPHY_VALUE;
}

// An unknown id is logged and ignored without saving. A held trophy's count is not increased, but
// the record is still saved.
void ModeKarma::fireTrophyEvent(const std::string& id) {
    velm::Velm::log("Trophy Event: " + id);
    auto found = trophies.find(id);
    if (found == trophies.end()) {
        velm::Velm::log("Tried to add unknown trophy " + id);
        return;
    }
    int count = trophyCount(id);
    if (count < GOT_TROPHY_VALUE) {
        ++count;
        velm::Velm::log("n = " + std::to_string(count));
        // The count is stored before gainTrophy is tried, so an event that the editor refuses to
        // grant is still counted.
        karma["trophies"][id] = count;
        // At or above: a count that passed the target while trophies could not be granted (in
        // the editor) still earns it with the next event.
        auto target = found->find("target");
        if (target == found->end() || count >= target->get<int>()) gainTrophy(id);
    }
    saveSettings();
}

// Refused in the editor and in its test plays. CREATE_YOUR_OWN is exempt because
// ModeGame::testLevel fires it while editMode is still true. No check is made for a trophy already
// held: fireTrophyEvent calls this only while the count is below GOT_TROPHY_VALUE, so a direct
// call on a held trophy would add the points again.
void ModeKarma::gainTrophy(const std::string& id) {
    if (id != "CREATE_YOUR_OWN") {
        const ModeGame& game = *ModeGame::getInstance();
        if (game.editMode || game.isTestingLevel()) return;
    }
    karma["trophies"][id] = GOT_TROPHY_VALUE;
    velm::Velm::log("Gained trophy " + id);
    TrophyPopupManager::getInstance()->showTrophy(trophies[id]);
    RemoteLog::write("Achieved " + id, 1);
    // Only the first plaque with a matching label is lit. Before setup there are no plaques, and
    // setup later reads hasTrophy for each one.
    for (const auto& plaque : trophyPlaques) {
        if (plaque->label == id) {
            plaque->setActivated(true);
            break;
        }
    }
    gainKarmaPoints(KP_PER_INSIGHT);
}

// Zero points does nothing at all, not even a save. The tens before and after are compared: going
// from 18 to 23 moves from ten 1 to ten 2, sets showTooltipSpice and announces ten 2. A gain that
// crossed two tens at once would announce only the last one.
void ModeKarma::gainKarmaPoints(int points) {
    if (points == 0) return;
    const long long before = karmaPoints() / 10;
    karma["kp"] = karmaPoints() + points;
    if (allStarsMeter) allStarsMeter->setBalance(static_cast<int>(karmaPoints()));
    auto& settings = velm::Settings::getInstance();
    if (karmaPoints() >= 100) settings.set("showTooltipEditor", true);
    const long long after = karmaPoints() / 10;
    if (after > before) {
        // Leaving the first ten, for example 5 to 10 points, rebuilds the main menu so that its
        // entries follow the new total.
        if (before == 0) ModeMenu::getInstance()->initMenuOptions();
        if (after >= 2) settings.set("showTooltipSpice", true);
        announceBonusLevel(static_cast<int>(after));
    }
    // Saved at once, so quitting right after a gain loses nothing.
    saveSettings();
}

// Does nothing when there is no application or level list. The bonus chapter starts at
// chapterStartLevel[3] when the list is a Levels with at least four chapter starts, and at 0
// otherwise.
void ModeKarma::announceBonusLevel(int tens) {
    const auto app = WrenfoldApp::getInstance();
    if (!app || !app->levels) return;
    const auto* levels = dynamic_cast<const Levels*>(app->levels.get());
    const int bonusStart =
        levels && levels->chapterStartLevel.size() >= 4 ? levels->chapterStartLevel[3] : 0;
    // The first ten points open bonusStart, the second ten bonusStart + 1, and so on. When that
    // level has no record there is no popup.
    const int level = bonusStart + tens - 1;
    const nlohmann::json* record = app->levels->level(level);
    if (!record) return;
    // The popup shows the level's "title", or an empty name if it has none, flagged as a bonus
    // level rather than a trophy.
    TrophyPopupManager::getInstance()->showTrophy({{"name", record->value("title", "")},
                                                   {"desc", ""},
                                                   {"tile", {0, 4}},
                                                   {"isBonusLevel", true}});
}

// The stars meter and the plaques are reset along with the record, and no trophy is granted or
// announced.
void ModeKarma::resetProgress(bool full) {
    velm::Velm::log(full ? "Full reset" : "Reset progress");
    karma = newKarmaRecord();
    if (allStarsMeter) allStarsMeter->reset();
    for (const auto& plaque : trophyPlaques)
        plaque->setActivated(false);
    auto& settings = velm::Settings::getInstance();
    // One write for the whole reset.
    const velm::Settings::Batch batch;
    settings.set("showStory", true);
    settings.set("askedShowStory", false);
    settings.set("firstTimePlaying", true);
    // The current version is stored as the last one played, in the same way as the other settings
    // that are set back.
    settings.set("lastVersionPlayed", velm::App::getInstance().appVersion);
    settings.set("editorWelcomeShown", false);
    settings.set("editorShareShown", false);
    settings.set("highestLevelReached", 0);
    settings.set("lastLevelPlayed", 0);
    settings.set("lastSpiceLevelPlayed", -1);
    settings.set("showTooltipSpice", false);
    settings.set("showTooltipEditor", false);
    settings.set("showTooltipHelp", 0);
    if (full) settings.set("sessionNumber", 1);
    saveSettings();
    if (const auto app = WrenfoldApp::getInstance()) app->resetLevelProgress();
    // Done last, so that the menu is built from the zeroed points.
    ModeMenu::getInstance()->initMenuOptions();
}

// Only delegates to TrophyIcon::of; the screen's own questionMark is not used here.
platform::BitmapDataPtr ModeKarma::getTrophyIcon(const nlohmann::json& trophy) const {
    return TrophyIcon::of(trophy);
}
