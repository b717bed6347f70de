#include "screens/ModeGame.h"

#include "framework/App.h"

const std::shared_ptr<ModeGame>& ModeGame::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeGame>(std::make_shared<ModeGame>());
    return *instance;
}

void ModeGame::startGameAtLevel(int level) {
    currentLevel = level;
    velm::App::getInstance().setMode("game");
}
