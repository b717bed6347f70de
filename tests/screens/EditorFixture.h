#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "LevelScreenFixture.h"
#include "framework/Settings.h"
#include "platform/Geom.h"
#include "screens/EditTool.h"
#include "screens/ModeMenu.h"
#include "screens/PuzzleEditor.h"
#include "widgets/DialogManager.h"
#include "world/BoardState.h"
#include "world/Square.h"

// The puzzle editor of the real game, opened from the title menu and used through the
// harness's mouse and keys. The welcome has been seen unless a test says otherwise.
class EditorFixture : public LevelScreenFixture {
  protected:
    // Palette places.
    static constexpr int BROWN = 0, BLUE = 1, BOTH = 2, GRAY = 3;
    static constexpr int EXIT_BROWN = 4, EXIT_BLUE = 5, EXIT_BOTH = 6, EXIT_GRAY = 7;
    static constexpr int VUD = 8, VIROVAVE = 9, VUZEVE = 10, EMPTY_PLACE = 11;
    static constexpr int EXCLUSIVE = 12, LIGHT_BOMB = 13, WHITE_CLOUD = 14, BLACK_CLOUD = 15;
    static constexpr int ORB = 16, BLOCK = 17, BOMB_BLOCK = 18, ERASER = 19;

    void SetUp() override {
        LevelScreenFixture::SetUp();
        velm::Settings::getInstance().set("editorWelcomeShown", true);
        editor().webHost = WF_WEB_HOST;
        editor().editCursor = {0, 0};
    }
    void TearDown() override {
        DialogManager::getInstance()->dismissDialog();
        DialogManager::getInstance()->xdisp = 0;
        LevelScreenFixture::TearDown();
    }

    static PuzzleEditor& editor() { return PuzzleEditor::getInstance(); }
    static DialogManager& dialog() { return *DialogManager::getInstance(); }

    // "Create puzzles" on the title menu, and the steps in which a new screen ignores presses.
    void openEditor() {
        ModeMenu::getInstance()->executeCommand("edit");
        step(10);
        ASSERT_EQ(app->mode(), "game");
        ASSERT_TRUE(game().editMode);
        editor().setEditSelectedTool(BROWN);
    }
    // A palette icon, clicked in its middle.
    void selectTool(int index) {
        const EditTool& tool = *editor().editTools[static_cast<std::size_t>(index)];
        const platform::Point at = tool.localToGlobal({tool.iconWidth() / 2, EditTool::SIZE / 2});
        harness.mouseMove(at.x, at.y);
        harness.click(at.x, at.y);
        step(1);
    }
    platform::Point squareMiddle(int column, int row) {
        const auto [x, y] = world().tilePos(column, row);
        return {x + 45.0, y + 45.0};
    }
    void clickSquare(int column, int row) {
        const platform::Point at = squareMiddle(column, row);
        harness.mouseMove(at.x, at.y);
        harness.click(at.x, at.y);
        step(1);
    }
    void place(int tool, int column, int row) {
        selectTool(tool);
        clickSquare(column, row);
    }
    void undo() {
        tap(KEY_U);
        step(1);
    }
    std::string board() { return world().serialize(); }
    // The level code's squares and what stands on them, without the header and the check.
    std::string squares() {
        const std::string code = board();
        const size_t start = code.find('-') + 1;
        return code.substr(start, code.rfind('-') - start);
    }
    Square& square(int column, int row) { return *world().squareAt(column, row); }
    // What a board holds, as the rules see it: squares, and who stands where.
    struct Drawn {
        std::vector<BoardState::SquareState> squares;
        std::vector<std::array<int, 4>> entities;
        bool operator==(const Drawn&) const = default;
        friend void PrintTo(const Drawn& d, std::ostream* out) {
            for (const BoardState::SquareState& s : d.squares)
                *out << static_cast<int>(s.type) << ':' << s.color << (s.pellet ? "O" : "")
                     << (s.cracked ? "/" : "") << (s.cloudPop != 0 ? "~" : "") << ' ';
            for (const auto& e : d.entities)
                *out << '(' << e[0] << ',' << e[1] << ',' << e[2] << ',' << e[3] << ')';
        }
    };
    Drawn drawn() {
        const BoardState state = BoardState::capture(world());
        Drawn d{state.squares(), {}};
        const std::vector<BoardState::EntityState>& entities = state.entities();
        for (size_t i = 0; i < entities.size(); ++i) {
            const BoardState::EntityState& e = entities[i];
            // The characters by colour, off the board or not; the blocks in board order.
            if (i < 3 || e.active)
                d.entities.push_back(
                    {e.active ? e.x : -1, e.active ? e.y : -1, e.lightBomb, e.pellet});
        }
        std::sort(d.entities.begin() + std::min<std::ptrdiff_t>(3, std::ssize(d.entities)),
                  d.entities.end(), [](const auto& a, const auto& b) {
                      return std::pair(a[1], a[0]) < std::pair(b[1], b[0]);
                  });
        return d;
    }
    // Undo steps recorded so far: runs of changes between the entries that close steps.
    static int undoSteps() {
        int steps = 0;
        bool inStep = false;
        for (const UndoAction& action : UndoMgr::getInstance().actions) {
            if (!action.isMilestoneObject && !inStep) ++steps;
            inStep = !action.isMilestoneObject;
        }
        return steps;
    }
};
