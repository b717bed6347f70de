#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "rules/SquareType.h"
#include "screens/LevelEditorHooks.h"
#include "world/EditorServices.h"

class EditTool;
class Square;

// The puzzle editor of the level screen: the palette of tools, the cursor frame on the board,
// placing and erasing by mouse and keys with every edit one step of the board's undo history,
// the welcome on entering and the sharing of the drawn board as a web link.
class PuzzleEditor : public LevelEditorHooks, public EditorServices {
  public:
    static constexpr int PALETTE_COLUMNS = 4;
    static constexpr double PALETTE_X_STEP = 59;
    static constexpr double PALETTE_Y_STEP = 63.2;
    static constexpr double PALETTE_Y = 370;
    // Steps a held direction key waits before it moves the cursor again.
    static constexpr int CURSOR_REPEAT = 7;

    static PuzzleEditor& getInstance();
    static const std::shared_ptr<PuzzleEditor>& shared();

    // The level screen's part of the editor.
    void setupEditGui(platform::Sprite& controls) override;
    void showEditGui(bool editing) override;
    void showEditorWelcome() override;
    void shareLevel() override;
    void tickEditCursor() override;

    // What the input mapper and the tools ask.
    Square* editCursorSquare() override;
    void editClearSquare() override;
    int editSelectedTool() const override { return selectedTool; }
    void placeEditTool(int toolIndex, Square& target) override;
    void editMouseDown(double x, double y, bool clearTool) override;
    void editMouseMove(double x, double y) override;
    void changeEditTool(int step) override;

    // Selects a palette entry; an index outside the palette wraps around it.
    void setEditSelectedTool(int index);
    // Sets a square's kind and colour as one undo step; a change to nothing records nothing.
    void editSetSquare(Square& square, SquareType type, int col);
    // Moves the cursor to the square under a point of the canvas; false off the board or while
    // a dialog is open.
    bool updateEditCursorFromMousePos(double x, double y);
    void updateEditCursorSpritePos();

    // The base address that share links go to: the game's web host.
    std::string webHost = WF_WEB_HOST;
    std::vector<std::shared_ptr<EditTool>> editTools;
    std::shared_ptr<platform::Sprite> editToolGroup;
    std::shared_ptr<platform::Sprite> editCursorSprite;
    // Column and row of the cursor.
    std::array<int, 2> editCursor{0, 0};
    int editCursorMoveCooldown = 0;

  private:
    EditTool* tool(int index) const;

    int selectedTool = 0;
};
