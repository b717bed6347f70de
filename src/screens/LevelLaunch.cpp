#include "screens/LevelLaunch.h"

#include <algorithm>

#include "framework/App.h"
#include "framework/Notices.h"
#include "screens/ModeGame.h"
#include "world/LevelCode.h"

namespace {

bool holdsCharacter(const LevelCodeResult& board) {
    return std::any_of(board.squares.begin(), board.squares.end(), [](const auto& square) {
        return std::any_of(square.entities.begin(), square.entities.end(),
                           [](char letter) { return LevelCode::entityFromLetter(letter).player; });
    });
}

}  // namespace

LaunchOptions& LevelLaunch::pending() {
    static LaunchOptions options;
    return options;
}

void LevelLaunch::request(const LaunchOptions& options) {
    pending() = options;
}

bool LevelLaunch::openRequested() {
    const LaunchOptions options = pending();
    pending() = {};
    if (!options.levelCode) return false;
    const LevelCodeResult board = LevelCode::read(*options.levelCode);
    // A code that cannot be read is reported over the title menu, where the game goes on.
    if (!board.ok()) velm::App::getInstance().setMode("menu");
    // So is a puzzle with no character, where nothing could ever move; the editor still opens it,
    // to place one.
    if (board.ok() && !options.edit && !holdsCharacter(board)) {
        velm::App::getInstance().setMode("menu");
        velm::Notices::getInstance().post(
            {"This level code has no character on its board, so nothing in it can move.",
             "Add --edit to open it in the puzzle editor and place one."});
        return true;
    }
    ModeGame::getInstance()->startCustomLevel(*options.levelCode, options.edit);
    return true;
}
