/*
 * Runs the editor on the level screen: its tool palette, the cursor frame on the board, and
 * placing by mouse and keys. setupEditGui builds the palette from paletteTools, lays it out in a
 * grid of PALETTE_COLUMNS, and draws the cursor frame. Before that runs, selecting a tool only
 * stores its index, and setup then applies it. A mouse move or press moves the cursor through
 * GameWorld::whichTile. The left button, or a plain press, places the selected tool, while the
 * other buttons and the clear flag use the palette's last entry. Held direction keys step the
 * cursor across the board with a repeat delay, wrapping at the edges.
 */
#include "screens/PuzzleEditor.h"

#include <algorithm>

#include "screens/BlockTool.h"
#include "screens/CharTool.h"
#include "screens/ClearTool.h"
#include "screens/ModeGame.h"
#include "screens/NoTool.h"
#include "screens/OrbTool.h"
#include "screens/TileTool.h"
#include "widgets/DialogManager.h"
#include "world/Constants.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/Square.h"

namespace {

// The cursor frame around one square.
constexpr double CURSOR_SIZE = 90;
// The thickness of the frame's outline.
constexpr double CURSOR_LINE = 2;
// The palette starts this far left of the board's offset.
constexpr double PALETTE_INDENT = 45;
// Each icon is centred in a column this wide.
constexpr double ICON_COLUMN = 54;

// Each tool's index is its place in the palette grid, counted row by row. The mouse code clears
// with the last entry, so ClearTool has to stay at the end.
std::vector<std::shared_ptr<EditTool>> paletteTools() {
    std::vector<std::shared_ptr<EditTool>> tools;
    for (int colour = Constants::COL_BROWN; colour <= Constants::COL_GRAY; ++colour)
        tools.push_back(std::make_shared<TileTool>(SquareType::TILE, colour));
    for (int colour = Constants::COL_BROWN; colour <= Constants::COL_GRAY; ++colour)
        tools.push_back(std::make_shared<TileTool>(SquareType::EXIT, colour));
    // One tool for each of the three characters, numbered 0 to 2.
    for (int character = 0; character < 3; ++character)
        tools.push_back(std::make_shared<CharTool>(character));
    // Fills a palette cell that holds nothing and is skipped when stepping through tools.
    tools.push_back(std::make_shared<NoTool>());
    tools.push_back(std::make_shared<TileTool>(SquareType::EXCLUSIVE, Constants::COL_BLUE_BROWN));
    tools.push_back(std::make_shared<TileTool>(SquareType::LIGHT_BOMB, Constants::COL_BLUE_BROWN));
    // A white cloud takes the colour its level-code letter reads back as, so a drawn board
    // equals the board its code gives.
    tools.push_back(std::make_shared<TileTool>(SquareType::WHITE_CLOUD, Constants::COL_BLUE_BROWN));
    tools.push_back(std::make_shared<TileTool>(SquareType::BLACK_CLOUD, Constants::COL_BLUE_BROWN));
    tools.push_back(std::make_shared<OrbTool>());
    tools.push_back(std::make_shared<BlockTool>(false));
    tools.push_back(std::make_shared<BlockTool>(true));
    // This must be the last entry: editMouseDown and editMouseMove clear with index size() - 1.
    tools.push_back(std::make_shared<ClearTool>());
    return tools;
}

// In C++ a negative value % size stays negative, so size is added and the remainder taken again.
// For example, wrap(-1, 18) gives (-1 + 18) % 18 = 17, and wrap(18, 18) gives 0.
int wrap(int value, int size) {
    return (value % size + size) % size;
}

}  // namespace

const std::shared_ptr<PuzzleEditor>& PuzzleEditor::shared() {
    // Never destroyed: the editor lives as long as the level screen.
    static auto* instance = new std::shared_ptr<PuzzleEditor>(std::make_shared<PuzzleEditor>());
    return *instance;
}

PuzzleEditor& PuzzleEditor::getInstance() {
    return *shared();
}

// Returns null for an index outside the palette, so callers can skip it without a separate check.
EditTool* PuzzleEditor::tool(int index) const {
    if (index < 0 || index >= static_cast<int>(editTools.size())) return nullptr;
    return editTools[static_cast<std::size_t>(index)].get();
}

void PuzzleEditor::setupEditGui(platform::Sprite& controls) {
    // Each call rebuilds the whole palette, so it is meant to run once per controls sprite.
    editTools = paletteTools();

    editCursorSprite = std::make_shared<platform::Sprite>();
    platform::Graphics& g = editCursorSprite->graphics();
    g.lineStyle(CURSOR_LINE, 0xFFFFFF);
    g.moveTo(0, 0);
    g.lineTo(CURSOR_SIZE, 0);
    g.lineTo(CURSOR_SIZE, CURSOR_SIZE);
    g.lineTo(0, CURSOR_SIZE);
    g.lineTo(0, 0);
    // The frame lets mouse events through to the board beneath it.
    editCursorSprite->setMouseEnabled(false);
    controls.addChild(editCursorSprite);

    editToolGroup = std::make_shared<platform::Sprite>();
    editToolGroup->setName("editToolGroup");
    editToolGroup->setX(GameWorld::getInstance()->BOARDOFFSETX - PALETTE_INDENT);
    editToolGroup->setY(PALETTE_Y);
    controls.addChild(editToolGroup);
    // Column is i % 4 and row is i / 4. For example, i = 5 gives column 1, so x = 59 + 27 minus
    // half the icon width, and row 1, so y = 63.2.
    for (int i = 0; i < static_cast<int>(editTools.size()); ++i) {
        EditTool& entry = *editTools[static_cast<std::size_t>(i)];
        entry.toolNumber = i;
        entry.setSelected(false);
        entry.setScale();
        entry.setX((i % PALETTE_COLUMNS) * PALETTE_X_STEP + ICON_COLUMN / 2 -
                   entry.iconWidth() / 2);
        entry.setY((i / PALETTE_COLUMNS) * PALETTE_Y_STEP);
        editToolGroup->addChild(editTools[static_cast<std::size_t>(i)]);
    }
    // The tool that places is framed from the start.
    setEditSelectedTool(selectedTool);
}

void PuzzleEditor::showEditGui(bool editing) {
    if (editToolGroup) editToolGroup->setVisible(editing);
    if (!editCursorSprite) return;
    editCursorSprite->setVisible(editing);
    // Puts the frame back on the current cursor square each time editing is shown.
    if (editing) updateEditCursorSpritePos();
}

void PuzzleEditor::setEditSelectedTool(int index) {
    // With no palette yet, the index is only kept; setupEditGui selects it later.
    if (editTools.empty()) {
        selectedTool = index;
        return;
    }
    // Unframes the old tool first, unless its index lies outside the palette.
    if (EditTool* old = tool(selectedTool)) old->setSelected(false);
    selectedTool = wrap(index, static_cast<int>(editTools.size()));
    tool(selectedTool)->setSelected(true);
}

void PuzzleEditor::changeEditTool(int step) {
    if (editTools.empty()) return;
    // The palette's empty places are passed over.
    for (std::size_t turn = 0; turn < editTools.size(); ++turn) {
        setEditSelectedTool(selectedTool + step);
        if (!dynamic_cast<NoTool*>(tool(selectedTool))) return;
    }
}

void PuzzleEditor::placeEditTool(int toolIndex, Square& target) {
    if (EditTool* chosen = tool(toolIndex)) chosen->place(target);
}

Square* PuzzleEditor::editCursorSquare() {
    return GameWorld::getInstance()->squareAt(editCursor[0], editCursor[1]);
}

bool PuzzleEditor::updateEditCursorFromMousePos(double x, double y) {
    // Returns false and leaves the cursor where it was.
    if (DialogManager::getInstance()->dialogActive) return false;
    const auto square = GameWorld::getInstance()->whichTile(x, y);
    if (!square) return false;
    editCursor = *square;
    updateEditCursorSpritePos();
    return true;
}

void PuzzleEditor::updateEditCursorSpritePos() {
    if (!editCursorSprite) return;
    // tilePos gives canvas coordinates. The frame lives inside the controls sprite, so its
    // parent's offset is taken off.
    const auto [x, y] = GameWorld::getInstance()->tilePos(editCursor[0], editCursor[1]);
    const platform::DisplayObjectContainer* parent = editCursorSprite->parent();
    editCursorSprite->setX(x - (parent ? parent->x() : 0));
    editCursorSprite->setY(y - (parent ? parent->y() : 0));
}

void PuzzleEditor::editMouseMove(double x, double y) {
    if (!updateEditCursorFromMousePos(x, y)) return;
    Square* square = editCursorSquare();
    // 0 means no button is down, 1 is the left button, and any other value clears the square.
    const int button = GameInput::getInstance().whichMouseDown();
    if (!square || button == 0) return;
    // Dragging paints every square the pointer crosses.
    placeEditTool(button == 1 ? selectedTool : static_cast<int>(editTools.size()) - 1, *square);
}

void PuzzleEditor::editMouseDown(double x, double y, bool clearTool) {
    // A press beside the board, or under a dialog, changes nothing.
    if (!updateEditCursorFromMousePos(x, y)) return;
    Square* square = editCursorSquare();
    if (!square) return;
    placeEditTool(clearTool ? static_cast<int>(editTools.size()) - 1 : selectedTool, *square);
}

void PuzzleEditor::tickEditCursor() {
    // Counted down to -1 and kept there: ready to move.
    editCursorMoveCooldown = std::max(editCursorMoveCooldown - 1, -1);
    if (!ModeGame::getInstance()->editMode) return;
    const auto direction = GameInput::getInstance().directionCurrentlyPressed();
    // After a move the cooldown is 7. It reaches -1 eight ticks later, so a held key moves the
    // cursor once every eight ticks.
    if (!direction || editCursorMoveCooldown >= 0) return;
    // Stepping left from column 0 lands on column BOARDW - 1, and the same holds for rows.
    editCursor[0] = wrap(editCursor[0] + (*direction)[0], Constants::BOARDW);
    editCursor[1] = wrap(editCursor[1] + (*direction)[1], Constants::BOARDH);
    editCursorMoveCooldown = CURSOR_REPEAT;
    updateEditCursorSpritePos();
}
