/*
 * Answers look questions from the application's settings and the level screen; an empty configured
 * font falls back to the base class's choice.
 */
#include "screens/GameLookServices.h"

#include "app/WrenfoldApp.h"
#include "screens/ModeGame.h"

std::string GameLookServices::komikaFont() const {
    return WrenfoldApp::komikaFont.empty() ? LookServices::komikaFont() : WrenfoldApp::komikaFont;
}

double GameLookServices::komikaMultiplier() const {
    return WrenfoldApp::komikaMultiplier;
}

bool GameLookServices::charactersDressedUp() const {
    return ModeGame::getInstance()->charactersDressedUp;
}
