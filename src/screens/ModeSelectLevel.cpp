/*
 * Runs the level-select screen, where a character walks over numbered tiles for one chapter's
 * levels on the game world's board. start() records the wanted chapter and queues the assets, and
 * activated() hands that chapter to init(). init() picks the chapter and selected level from the
 * stored progress, and initCurrentChapter() rebuilds the board, the walker and the texts. Standing
 * on a tile calls standingOnNumber(), which updates the selection and info line. Enter, Space or a
 * deferred start flag read in tick() leads to confirmSelectedLevel(), which opens the chapter
 * intro or the game; the lock flag keeps one selection from starting twice.
 */
#include "screens/ModeSelectLevel.h"

#include <cmath>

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
#include "levels/ModeChapterIntro.h"
#include "platform/KeyCodes.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "widgets/Button.h"
#include "world/GameEntity.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/WorldRandom.h"

using namespace platform::keys;

namespace {

// Story chapters, each with its own character and intro; it also caps how many of the world's
// players can walk the board.
constexpr int STORY_CHAPTERS = 3;

velm::Settings& settings() {
    return velm::Settings::getInstance();
}

// A centred, white, hand-font line that ignores the mouse; callers set its box height.
std::shared_ptr<platform::TextField> handLine(double size, double x, double y, double width) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::handFont;
    format.size = size;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::CENTER;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setX(x);
    field->setY(y);
    field->setBoxWidth(width);
    return field;
}

}  // namespace

const std::vector<std::string> ModeSelectLevel::requiredAssets = {
    "anim-vud.png",          "anim-virovave.png", "anim-vuzeve.png",
    "button-home.png",       "button-play.png",   "button-skip.png",
    "button-characters.png", "tiles.png",         "shadow.png",
    "frame-game-blue1.jpg",  "step.mp3",          "WF-vuzeve-float.mp3"};

const std::shared_ptr<ModeSelectLevel>& ModeSelectLevel::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance =
        new std::shared_ptr<ModeSelectLevel>(std::make_shared<ModeSelectLevel>());
    return *instance;
}

// The screen is switched here only while assets are still outstanding, and the completion handler
// then opens "select".
void ModeSelectLevel::start(int chapter) {
    // Remembered for the activation, which may come only once the assets are in.
    getInstance()->pendingChapter_ = chapter;
    auto& assets = velm::AssetManager::getInstance();
    assets.loadingCompleteHandler = [] { velm::App::getInstance().setMode("select"); };
    assets.addPriorityAssets(requiredAssets);
    if (assets.getFractionLoaded() < 1) velm::App::getInstance().setMode("loading");
}

// Null when the app's level list is not a Levels; every caller checks for that.
const Levels* ModeSelectLevel::levels() {
    return dynamic_cast<const Levels*>(WrenfoldApp::getInstance()->levels.get());
}

// Two tiles of the skip sheet; a mirrored arrow is flipped by a negative x scale. Pressing it
// passes dir to changeChapter(), which wraps around.
std::shared_ptr<Button> ModeSelectLevel::chapterArrow(bool mirrored, double x, int dir) {
    velm::SpriteSheet sheet("button-skip.png", 100, 100, 1);
    auto picture = std::make_shared<velm::BitmapAnimation>(
        std::vector<platform::BitmapDataPtr>{sheet.tile(0, 0), sheet.tile(0, 1)}, "chapter arrow");
    if (mirrored) picture->setScaleX(-1);
    auto button = std::make_shared<Button>(picture);
    button->modes = {{0, 1, 1, 0}};
    button->update();
    button->setX(x);
    button->setY(60);
    button->onpress = [dir] { getInstance()->changeChapter(dir); };
    return button;
}

void ModeSelectLevel::setup() {
    // Added first, at index 0, so that activated() can slot the world in at index 1 above it.
    addChild(std::make_shared<platform::Bitmap>(velm::Velm::getImage("frame-game-blue1.jpg")));
    tfTitle = handLine(38, 0, 70, 1280);
    tfTitle->setBoxHeight(100);
    addChild(tfTitle);
    tfInfo = handLine(26, 100, 700, 1180);
    tfInfo->setBoxHeight(60);
    addChild(tfInfo);
    buttPrev = chapterArrow(true, 350, -1);
    buttNext = chapterArrow(false, 930, 1);
    addChild(buttPrev);
    addChild(buttNext);

    velm::SpriteSheet home("button-home.png", 100, 100, 1);
    auto picture = std::make_shared<velm::BitmapAnimation>(
        std::vector<platform::BitmapDataPtr>{home.tile(0, 0), home.tile(0, 1), home.tile(1, 0),
                                             home.tile(1, 1)},
        "home");
    menuButton = std::make_shared<Button>(picture);
    menuButton->modes = {{0, 1, 1, 0}, {2, 3, 3, 2}};
    menuButton->update();
    menuButton->setX(35);
    menuButton->setY(65);
    menuButton->onpress = [] { velm::App::getInstance().setMode("menu"); };
    addChild(menuButton);
}

void ModeSelectLevel::activated() {
    velm::Audio::getInstance().playMusic("reverie.mp3");
    // Above the background, below the texts and buttons.
    addChildAt(GameWorld::getInstance(), 1);
    // Cleared so that a later activation without start() passes -1 to init(), which then shows the
    // last played level's chapter.
    const int chapter = pendingChapter_;
    pendingChapter_ = -1;
    init(chapter);
}

void ModeSelectLevel::tick() {
    GameWorld::getInstance()->tick();
    // A start asked for by standingOnNumber() is run here on the next tick rather than inside that
    // call.
    if (startLevelNow) {
        startLevelNow = false;
        confirmSelectedLevel();
    }
}

void ModeSelectLevel::keyPressed(int keyCode) {
    if (keyCode == KEY_ENTER || keyCode == KEY_SPACE) {
        velm::Audio::getInstance().playSound("click.mp3");
        confirmSelectedLevel();
    } else if (keyCode == KEY_ESCAPE) {
        velm::Audio::getInstance().playSound("click.mp3");
        velm::App::getInstance().setMode("menu");
    } else if (keyCode == KEY_H) {
        // Debug only: makes the selected level the highest reached, stores it and rebuilds the
        // board.
        if (!velm::App::getInstance().debugMode()) return;
        velm::Velm::log("setting highest level");
        highestReached = selectedLevel();
        settings().set("highestLevelReached", highestReached);
        init(showChapter);
    } else if (keyCode == KEY_OPEN_BRACKET) {
        changeChapter(-1);
    } else if (keyCode == KEY_CLOSE_BRACKET) {
        changeChapter(1);
    } else {
        // Any other key goes to the game input, which moves the walker on the board.
        GameInput::getInstance().keyPressed(keyCode);
    }
}

void ModeSelectLevel::keyReleased(int keyCode) {
    GameInput::getInstance().keyReleased(keyCode);
}

// No level list or a chapter out of range gives level 0.
int ModeSelectLevel::chapterStartLevel(int chapter) const {
    const Levels* list = levels();
    if (!list || chapter < 0 || chapter >= static_cast<int>(list->chapterStartLevel.size()))
        return 0;
    return list->chapterStartLevel[static_cast<size_t>(chapter)];
}

int ModeSelectLevel::bonusStart() const {
    return chapterStartLevel(BONUS_CHAPTER);
}

int ModeSelectLevel::selectedLevel() const {
    // For example, a chapter starting at level 20 with its fourth tile selected gives level 23.
    return chapterStartLevel(showChapter) + levelSelectedInChapter;
}

const LevelRecord* ModeSelectLevel::levelFromCurrentChapter(int n) const {
    const Levels* list = levels();
    return list ? list->levelInChapter(showChapter, n) : nullptr;
}

int ModeSelectLevel::currentChapterLength() const {
    const Levels* list = levels();
    return list ? list->chapterLength(showChapter) : 0;
}

int ModeSelectLevel::storedLevel(const std::string& key, int fallback) {
    const nlohmann::json stored = settings().get(key, fallback);
    // An empty value counts as the first level, as it always has.
    if (stored.is_string() && stored.get<std::string>().empty()) return 0;
    const Levels* list = levels();
    const int count = list ? list->numberOfLevels() : 0;
    // The fallback (-1: none yet) is the one value below the first level that is not damaged.
    return settings().getIntIn(key, fallback, std::min(fallback, 0), count - 1);
}

// A chapter of -1 means "wherever the last played level is". The bonus chapter reads its own
// stored level, and -1 there means its first level. Asking for a chapter other than the last
// played one selects its first level. Otherwise the last played index is kept, or reset to 0 if it
// falls outside the chapter.
void ModeSelectLevel::init(int chapter) {
    velm::Audio::getInstance().setFreqFilter(2);
    const Levels* list = levels();
    if (!list) {
        velm::Velm::log("Level select: no level list");
        return;
    }
    int last = 0;
    if (chapter == BONUS_CHAPTER) {
        last = storedLevel("lastSpiceLevelPlayed", -1);
        if (last == -1) last = bonusStart();
    } else {
        last = storedLevel("lastLevelPlayed", 0);
    }
    const auto [lastChapter, lastIndex] = list->chapterLevelSplit(last);
    if (chapter >= 0 && chapter != lastChapter) {
        showChapter = chapter;
        levelSelectedInChapter = 0;
    } else {
        showChapter = lastChapter;
        levelSelectedInChapter = lastIndex;
        if (levelSelectedInChapter < 0 || levelSelectedInChapter >= currentChapterLength())
            levelSelectedInChapter = 0;
    }
    initCurrentChapter();
}

void ModeSelectLevel::initCurrentChapter() {
    const Levels* list = levels();
    if (!list) return;
    const int length = currentChapterLength();
    // Rounds up, so a partial last row still counts as a row.
    rows = (length + LEVELS_PER_ROW - 1) / LEVELS_PER_ROW;
    lock = false;

    // Kept below the bonus start. If that level already has a status above 0, the next level opens
    // and is saved. For example, highest 4 with level 4 solved and the bonus starting at 30
    // becomes 5.
    highestReached = settings().getIntIn("highestLevelReached", 0, 0, bonusStart() - 1);
    if (WrenfoldApp::getInstance()->getLevelStatus(highestReached) > 0 &&
        highestReached < bonusStart() - 1) {
        ++highestReached;
        settings().set("highestLevelReached", highestReached);
    }

    GameWorld& world = *GameWorld::getInstance();
    world.setOwner(this);
    world.init();
    GameInput& input = GameInput::getInstance();
    input.owner = this;
    input.editMode = false;
    ModeGame& game = *ModeGame::getInstance();
    game.editMode = false;
    game.charactersDressedUp = showChapter == BONUS_CHAPTER;
    world.clear();
    // The walker is taken from the world's players, so an empty list leaves the board without
    // characters and ends here.
    if (world.players.empty()) {
        velm::Velm::log("Level select: the board has no characters");
        return;
    }

    // The bonus chapter picks one of up to three characters at random. A story chapter uses
    // chapter % characters, so chapter 2 with three players walks player 2.
    const int characters = std::min(static_cast<int>(world.players.size()), STORY_CHAPTERS);
    const int who = showChapter == BONUS_CHAPTER
                        ? static_cast<int>(std::floor(WorldRandom::next() * characters))
                        : showChapter % characters;
    GameEntity& walker = *world.players[static_cast<size_t>(who)];
    const int start = chapterStartLevel(showChapter);
    const WrenfoldApp& app = *WrenfoldApp::getInstance();
    // Rows 1 to 6 hold the numbers; a longer chapter would not fit on the board.
    const int shown = std::min(length, LEVELS_PER_ROW * 6);
    if (shown < length)
        velm::Velm::log("Level select: only the first 60 levels of the chapter fit");
    // Tile i sits at column i % LEVELS_PER_ROW and row i / LEVELS_PER_ROW + 1, and shows the
    // one-based number level + 1. standingOnNumber() turns that number back by subtracting 1.
    for (int i = 0; i < shown; ++i) {
        const int column = i % LEVELS_PER_ROW;
        const int row = i / LEVELS_PER_ROW + 1;
        if (i == levelSelectedInChapter) {
            walker.x = column;
            walker.y = row;
        }
        const int level = start + i;
        world.placeNumberTile(column, row, level + 1,
                              isAvailable(level) ? Constants::COL_BROWN : Constants::COL_GRAY,
                              app.getLevelStatus(level), false);
    }
    walker.activate(true);
    world.currentPlayer = who;
    world.setupLevelResources();
    world.setTested(true);
    updateEnvironmentForCurrentPlayer();

    // Before the screen is first shown (the level screen may choose a level here first) there
    // are no texts and buttons yet; its activation builds the board again.
    if (!tfTitle) return;
    const std::string title =
        showChapter < static_cast<int>(list->chapterTitle.size())
            ? velm::Text::T(list->chapterTitle[static_cast<size_t>(showChapter)])
            : std::string();
    tfTitle->setText(showChapter == BONUS_CHAPTER
                         ? title
                         : velm::Text::T("Chapter") + " " + std::to_string(showChapter + 1) + ": " +
                               title);
    // The arrows step only between story chapters 0 to 2 and never lead to the bonus chapter. The
    // bracket keys go through changeChapter() and wrap over every chapter.
    buttNext->setVisible(showChapter < STORY_CHAPTERS - 1);
    buttPrev->setVisible(showChapter == 1 || showChapter == 2);
}

// Levels up to FREE_LEVELS are always open. Bonus level n (0-based past the bonus start) needs
// floor(kp / KARMA_PER_BONUS_LEVEL) >= n + 1, so 2.5 times the per-level karma opens the first
// two. Story levels open up to highestReached.
bool ModeSelectLevel::isAvailable(int level) const {
    if (level <= FREE_LEVELS) return true;
    const int bonus = bonusStart();
    if (level >= bonus) {
        const nlohmann::json& karma = ModeKarma::getInstance()->karma;
        const auto kp = karma.find("kp");
        // A missing or non-numeric "kp" counts as zero points.
        const double points = kp != karma.end() && kp->is_number() ? kp->get<double>() : 0;
        return std::floor(points / KARMA_PER_BONUS_LEVEL) >= level - bonus + 1;
    }
    return level <= highestReached;
}

void ModeSelectLevel::changeChapter(int dir) {
    const Levels* list = levels();
    // The chapter count comes from the start-level list, so the bonus chapter is part of the wrap.
    const int chapters = list ? static_cast<int>(list->chapterStartLevel.size()) : 0;
    if (chapters == 0) return;
    int chapter = showChapter + dir;
    // Wraps both ways: going back from chapter 0 lands on the last chapter, and going past the
    // last lands on 0.
    if (chapter < 0) chapter = chapters - 1;
    if (chapter >= chapters) chapter = 0;
    setCurrentChapter(chapter);
}

void ModeSelectLevel::setCurrentChapter(int chapter) {
    // Re-choosing the shown chapter is ignored, so the selection is not reset to its first level.
    if (chapter == showChapter) return;
    showChapter = chapter;
    levelSelectedInChapter = 0;
    initCurrentChapter();
}

void ModeSelectLevel::setCurrentLevel(int level) {
    const Levels* list = levels();
    if (!list) return;
    // The board is rebuilt only on a chapter change; otherwise the current walker is just moved to
    // the tile's column and row.
    const auto [chapter, index] = list->chapterLevelSplit(level);
    const bool changed = chapter != showChapter;
    showChapter = chapter;
    levelSelectedInChapter = index;
    if (changed) initCurrentChapter();
    GameWorld& world = *GameWorld::getInstance();
    GameEntity* current =
        world.currentPlayer >= 0 && world.currentPlayer < static_cast<int>(world.players.size())
            ? world.players[static_cast<size_t>(world.currentPlayer)].get()
            : nullptr;
    if (!current) return;
    current->x = levelSelectedInChapter % LEVELS_PER_ROW;
    current->y = levelSelectedInChapter / LEVELS_PER_ROW + 1;
    current->updateSpritePosition();
    // Moved without arriving: the info line must follow the character all the same.
    describeSelectedLevel();
}

void ModeSelectLevel::standingOnNumber(int number) {
    const Levels* list = levels();
    if (!list) return;
    // Element 1 of the split is the index within the chapter.
    levelSelectedInChapter = list->chapterLevelSplit(number - 1)[1];
    // An unavailable level shows its hint and never triggers the pending start. The arrival flag
    // is used up by the first available level reached.
    if (!describeSelectedLevel()) return;
    if (startLevelOnArrive) {
        startLevelNow = true;
        startLevelOnArrive = false;
    }
}

// Returns whether the selected level is open. A locked one gets a hint that depends on whether it
// is a bonus level. An open one shows its record's "title" in quotes, or an empty line when there
// is none.
bool ModeSelectLevel::describeSelectedLevel() {
    const int level = selectedLevel();
    if (!isAvailable(level)) {
        setInfo("(" +
                velm::Text::T(level >= bonusStart() ? "Collect more stars to unlock"
                                                    : "Play earlier puzzles to unlock") +
                ")");
        return false;
    }
    std::string info;
    const LevelRecord* record = levels()->level(level);
    if (record && record->is_object()) {
        const auto title = record->find("title");
        if (title != record->end() && title->is_string())
            info = "\"" + title->get<std::string>() + "\"";
    }
    setInfo(info);
    return true;
}

void ModeSelectLevel::setInfo(const std::string& text) {
    // Nothing to show before the screen is built.
    if (tfInfo) tfInfo->setText(text);
}

void ModeSelectLevel::confirmSelectedLevel() {
    // Set by the first accepted confirm and cleared only by initCurrentChapter(), so repeated
    // Enter presses or a deferred start cannot start twice.
    if (lock) {
        velm::Velm::log("Locked");
        return;
    }
    const int level = selectedLevel();
    if (!isAvailable(level)) {
        velm::Velm::log("Not available");
        return;
    }
    lock = true;
    // The first level of a story chapter opens that chapter's intro with its one-based number
    // instead of starting the game directly.
    for (int chapter = 0; chapter < STORY_CHAPTERS; ++chapter) {
        if (level != chapterStartLevel(chapter)) continue;
        velm::Velm::log("Start chapter intro");
        ModeChapterIntro::getInstance()->chapterNum = chapter + 1;
        ModeChapterIntro::start();
        return;
    }
    velm::Velm::log("Start game at level " + std::to_string(level));
    ModeGame::getInstance()->startGameAtLevel(level);
}

void ModeSelectLevel::updateEnvironmentForCurrentPlayer() {
    // Passes the current walker to the world after the board is rebuilt.
    GameWorld::getInstance()->updateForCurrentPlayer();
}
