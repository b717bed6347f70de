/*
 * Builds a level from its record. setupLevelBoard either hands a serialized level to deserialize,
 * or reads seven text rows with one letter per square, plus orb and block lists. It makes one
 * player entity per character, then the crystals. afterSetupLevelBoard reads the players made by
 * setupLevelBoard, applies the record's flags, picks the first selectable character and resets the
 * undo and completion state. setupLevelResources uses the board and the showBlackCloud flag left
 * by those two: it recounts tiles and makes exit effects and sprites. Bad entries are logged with
 * a ### line and skipped or replaced by defaults.
 */
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "framework/Velm.h"
#include "platform/Clock.h"
#include "world/DynamicUtil.h"
#include "world/GameEntityCrystal.h"
#include "world/GameEntityPlayer.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"
#include "world/Square.h"
#include "world/UndoMgr.h"

namespace {

// A role number is also a square colour and, because players are pushed in colour order, an index
// into players.
constexpr int HUMAN_A = 0;
constexpr int HUMAN_B = 1;
constexpr int VUZEVE = 2;
constexpr int NO_START = -1;

// What one character of a board row stands for.
struct RowLetter {
    SquareType kind = SquareType::NOTHING;
    int color = -1;
    // The character (by role: 0 human A, 1 human B, 2 Vuzeve) that starts here, or NO_START.
    int start = NO_START;
    bool blackCloud = false;
};

// Any other letter, '.' included, gives NOTHING, with colour -1 and no start.
RowLetter rowLetter(char c) {
    switch (c) {
        case 'p':
            return {SquareType::TILE, HUMAN_A, HUMAN_A};
        case '1':
            return {SquareType::TILE, HUMAN_A};
        case 'e':
            return {SquareType::EXIT, HUMAN_A};
        case 'w':
            return {SquareType::BLACK_CLOUD, HUMAN_A, NO_START, true};
        case 'q':
            // An exit letter with a start puts the character on its own exit from the beginning.
            return {SquareType::EXIT, HUMAN_A, HUMAN_A};
        case 'P':
            return {SquareType::TILE, HUMAN_B, HUMAN_B};
        case '2':
            return {SquareType::TILE, HUMAN_B};
        case 'E':
            return {SquareType::EXIT, HUMAN_B};
        case 'W':
            return {SquareType::BLACK_CLOUD, HUMAN_B, NO_START, true};
        case 't':
            return {SquareType::TILE, VUZEVE, VUZEVE};
        case 'u':
            return {SquareType::EXIT, VUZEVE, VUZEVE};
        case '+':
            return {SquareType::TILE, VUZEVE};
        case '#':
            return {SquareType::TILE, Constants::COL_GRAY};
        case 'x':
            return {SquareType::EXIT, VUZEVE};
        case 'X':
            return {SquareType::EXIT, Constants::COL_GRAY};
        case 'c':
            return {SquareType::WHITE_CLOUD, VUZEVE};
        case 'B':
            return {SquareType::LIGHT_BOMB, VUZEVE};
        case 'C':
            return {SquareType::BLACK_CLOUD, VUZEVE, NO_START, true};
        case 'o':
            return {SquareType::EXCLUSIVE, VUZEVE};
        default:
            return {};
    }
}

// The record's field as a text, or "" (with a log line when it holds something else).
std::string textField(const nlohmann::json& value, const std::string& what) {
    // A missing (null) field gives "" silently; any other non-text value is also logged.
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_null()) velm::Velm::log("### " + what + " is not a text");
    return "";
}

// [column, row] of a list entry on the board, or nothing (with a log line).
bool boardPosition(const nlohmann::json& entry, const std::string& what, int& column, int& row) {
    // The entry must be an array of at least two numbers. Any further elements are ignored here;
    // the crystal list reads them.
    if (entry.is_array() && entry.size() >= 2 && entry[0].is_number() && entry[1].is_number()) {
        column = DynamicUtil::toInt(entry[0], -1);
        row = DynamicUtil::toInt(entry[1], -1);
        if (GameWorld::valid(column, row)) return true;
    }
    velm::Velm::log("### " + what + " " + entry.dump() + " is not on the board");
    return false;
}

}  // namespace

bool GameWorld::isBoardRowLetter(char letter) {
    // '.' is accepted even though it maps to NOTHING.
    return letter == '.' || rowLetter(letter).kind != SquareType::NOTHING;
}

void GameWorld::addSquareRow(int row, const std::string& text, bool swapHumans,
                             std::array<std::array<int, 2>, 3>& starts,
                             std::array<bool, 3>& started) {
    // Colour (and start) of the humans' letters; Vuzeve and gray are never swapped.
    const auto humanColor = [swapHumans](int color) {
        // With swapHumans, 'p' makes a colour-1 tile and sets the start for role 1. Vuzeve (2) and
        // gray pass through unchanged.
        if (!swapHumans || (color != HUMAN_A && color != HUMAN_B)) return color;
        return color == HUMAN_A ? HUMAN_B : HUMAN_A;
    };
    for (int column = 0; column < Constants::BOARDW; ++column) {
        // Short rows are padded with '.', and letters past BOARDW are ignored.
        const char c =
            column < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(column)] : '.';
        const RowLetter letter = rowLetter(c);
        const int color = humanColor(letter.color);
        auto square = std::make_shared<Square>(*this, column, row, letter.kind, color);
        // Breakable tiles and black clouds are counted as their squares are made.
        if (square->isBreakableTile()) ++numberOfTiles;
        if (letter.blackCloud) ++bcTiles;
        if (letter.start != NO_START) {
            const auto who = static_cast<std::size_t>(humanColor(letter.start));
            // A later start letter of the same role overwrites an earlier one.
            starts[who] = {column, row};
            started[who] = true;
        }
        placeSquare(column, row, std::move(square));
    }
}

void GameWorld::setupLevelBoard(const LevelRecord& level) {
    const bool present = !level.is_null();
    const bool editor = LevelScreenServices::get().editMode();
    setTested(true);
    // The black-cloud opening is on by default when the key is absent, but never in the editor or
    // without a record.
    blackCloudAnim =
        !editor && present &&
        (!DynamicUtil::has(level, "blackCloudAnim") || DynamicUtil::isSet(level, "blackCloudAnim"));
    shownBlackCloudAnim = false;
    const bool swapHumans = DynamicUtil::isSet(level, "swapHumans");
    // A serialized level returns here, leaving the special mode, counters, orbs and entities to
    // deserialize.
    if (DynamicUtil::has(level, "levelSerialized")) {
        deserialize(textField(level["levelSerialized"], "levelSerialized"), swapHumans);
        return;
    }

    std::array<std::array<int, 2>, 3> starts{};
    std::array<bool, 3> started{};
    int mode = DynamicUtil::getInt(level, "special", Constants::SPECMODE_NORMAL);
    if (mode < 0 || mode > Constants::SPECMODE_MAX) {
        velm::Velm::log("### special mode " + std::to_string(mode) + " is not 0 to 7");
        mode = Constants::SPECMODE_NORMAL;
    }
    setSpecialMode(mode);
    // Counters start at zero, so that addSquareRow's counting covers only this board.
    numberOfTiles = tilesBrokenInARow = numSwitched = blocksPlaced = bcTiles = 0;

    const nlohmann::json rows = DynamicUtil::getDefault(level, "board", nlohmann::json::array());
    if (!rows.is_array() || rows.size() != static_cast<std::size_t>(Constants::BOARDH))
        velm::Velm::log("### the level's board does not have 7 rows; missing rows are empty");
    board.resize(static_cast<std::size_t>(Constants::BOARDH));
    for (int row = 0; row < Constants::BOARDH; ++row) {
        auto& cells = board[static_cast<std::size_t>(row)];
        // The previous level's squares are finalized before their slots are cleared.
        for (const auto& square : cells)
            if (square) square->finalize();
        cells.assign(static_cast<std::size_t>(Constants::BOARDW), nullptr);
        const bool hasRow = rows.is_array() && static_cast<std::size_t>(row) < rows.size();
        const std::string text =
            hasRow ? textField(rows[static_cast<std::size_t>(row)], "a board row") : std::string();
        addSquareRow(row, text, swapHumans, starts, started);
    }

    for (const auto& entry :
         DynamicUtil::getDefault(level, "powerPellets", nlohmann::json::array())) {
        int column = 0, row = 0;
        if (boardPosition(entry, "orb", column, row)) squareAt(column, row)->addPellet();
    }

    // Old entities are cleaned up before the list is cleared.
    for (const auto& entity : players)
        entity->cleanup();
    players.clear();
    // Three player entities are always made, in colour order. A character with no start letter
    // sits at (0, 0) with started false.
    for (int color = 0; color < 3; ++color) {
        const auto& start = starts[static_cast<std::size_t>(color)];
        players.push_back(std::make_shared<GameEntityPlayer>(
            *this, start[0], start[1], color, started[static_cast<std::size_t>(color)]));
    }

    for (const auto& entry : DynamicUtil::getDefault(level, "crystals", nlohmann::json::array())) {
        int column = 0, row = 0;
        if (!boardPosition(entry, "block", column, row)) continue;
        // The third element marks a bomb and the fourth sets the colour, which defaults to 2. For
        // example, [3, 4, true] makes a colour-2 bomb at (3, 4).
        const bool bomb = entry.size() >= 3 && DynamicUtil::truthy(entry[2]);
        const int color = entry.size() >= 4 ? DynamicUtil::toInt(entry[3], 0) : 2;
        players.push_back(std::make_shared<GameEntityCrystal>(*this, column, row, bomb, color));
    }
}

void GameWorld::afterSetupLevelBoard(const LevelRecord& level) {
    const bool present = !level.is_null();
    const bool editor = LevelScreenServices::get().editMode();
    // These flags are never set in the editor or without a record. finalLevel counts when it is
    // present, whatever its value.
    showBlackCloud = !editor && present && DynamicUtil::isSet(level, "showBlackCloud");
    blackCloudFinalLevel = !editor && present && DynamicUtil::has(level, "finalLevel");
    blackCloudAnim =
        !editor && present &&
        (!DynamicUtil::has(level, "blackCloudAnim") || DynamicUtil::isSet(level, "blackCloudAnim"));
    if (present) {
        if (DynamicUtil::has(level, "cantSelectChar")) {
            const int index = DynamicUtil::getInt(level, "cantSelectChar", 0);
            // The index has to name one of the first three entities that exist; otherwise it is
            // only logged.
            if (index >= 0 && index < 3 && index < static_cast<int>(players.size()))
                players[static_cast<std::size_t>(index)]->selectable = false;
            else
                velm::Velm::log("### cantSelectChar " + std::to_string(index) + " is not 0 to 2");
        }
        if (DynamicUtil::has(level, "finalLevel") && players.size() > 2)
            players[2]->selectable = false;
    }
    // currentPlayer is the first active, selectable one of the first three entities. If there is
    // none it stays -1, and getCurrentPlayer returns null.
    currentPlayer = -1;
    for (int i = 0; i < 3 && i < static_cast<int>(players.size()); ++i) {
        const auto& entity = players[static_cast<std::size_t>(i)];
        if (entity->active && entity->selectable) {
            currentPlayer = i;
            break;
        }
    }
    lastTileBreakPoint = {640.0, 400.0};
    UndoMgr& undoMgr = UndoMgr::getInstance();
    undoMgr.init();
    // An undo asked for in the previous level has nothing to take back here.
    undoMgr.cancelRequest();
    numActionsGoingOn = 0;
    levelIsComplete = false;
    judgementPending_ = false;
    levelCompleteDelay = 0;
    playTime = 0;
    setWarning("");
}

void GameWorld::setupLevelResources() {
    // Counts are rebuilt from the squares themselves, so serialized levels get them too. This pass
    // counts with countsAsTile, not isBreakableTile.
    bcTiles = blocksPlaced = numSwitched = tilesBrokenInARow = numberOfTiles = 0;
    // The previous level's exit effects are finalized before this loop makes new ones.
    finalizeExitEffects();
    const bool editor = LevelScreenServices::get().editMode();
    for (int row = 0; row < static_cast<int>(board.size()); ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            Square* square = squareAt(column, row);
            if (!square) continue;
            if (square->type == SquareType::BLACK_CLOUD) ++bcTiles;
            if (square->countsAsTile()) ++numberOfTiles;
            square->updateTile();
            square->addPelletSpriteToCanvas();
            if (square->type == SquareType::EXIT) makeExitEffect(*square, editor);
        }
    }
    setupBlackCloudEffect(showBlackCloud);
    for (const auto& entity : players) {
        if (!entity->active) continue;
        entity->addSpriteToCanvas();
        const Square* square = entity->square();
        // A character starting on a numbered tile reports that number, just as an arrival would.
        if (entity->active && square && square->number >= 0) standingOnNumber(square->number);
    }
    faceEachOther();
    GameInput::getInstance().reset();
    startTime = platform::getTimer();
    undos = 0;
    // The undo count and the same-tile count restart with the level's timer.
    timesStoodOnSameTile = 0;
}

void GameWorld::faceEachOther() {
    if (players.size() < 2 || !players[0]->active || !players[1]->active) return;
    GameEntity& vud = *players[0];
    GameEntity& virovave = *players[1];
    const int dx = vud.x - virovave.x;
    const int dy = vud.y - virovave.y;
    int vudDir = 0;
    // The axis with the larger gap decides, and ties go to the horizontal one. With A at (2, 3)
    // and B at (5, 3), dx is -3, so A gets frame 1 and B gets frame 3.
    if (std::abs(dy) <= std::abs(dx))
        vudDir = dx < 1 ? 1 : 3;
    else
        vudDir = dy < 1 ? 2 : 0;
    vud.setFrame(vudDir);
    // The second character always takes the frame two steps around from the first, mod 4.
    virovave.setFrame((vudDir + 2) % 4);
}
